#include "picture.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <string>

#include "application.h"
#include "image_scale.h"
#include "rtl/exceptions.h"

namespace win {

using Microsoft::WRL::ComPtr;

namespace {

void Check(HRESULT result)
{
    if (FAILED(result))
        throw rtl::Exception(L"Invalid picture (error 0x" + [&] {
            wchar_t code[9];
            wsprintfW(code, L"%08X", static_cast<unsigned>(result));
            return std::wstring(code);
        }() + L")");
}

}  // namespace

TPicture TPicture::FromResource(const wchar_t* name)
{
    HRSRC info = FindResourceW(ModuleInstance(), name, RT_RCDATA);
    if (!info) throw rtl::Exception(L"Resource " + std::wstring(name) + L" not found");
    HGLOBAL loaded = LoadResource(ModuleInstance(), info);
    return FromBytes(LockResource(loaded), SizeofResource(ModuleInstance(), info));
}

TPicture TPicture::FromBytes(const void* data, size_t size)
{
    TPicture picture;
    picture.data_ = static_cast<const BYTE*>(data);
    picture.size_ = size;
    return picture;
}

void TPicture::Decode(int width, int height, uint32_t* pixels) const
{
    ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
    ComPtr<IWICStream> stream;
    Check(factory->CreateStream(&stream));
    Check(stream->InitializeFromMemory(const_cast<BYTE*>(data_), static_cast<DWORD>(size_)));
    ComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder));
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, &frame));
    ComPtr<IWICBitmapSource> converted;
    Check(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.Get(), &converted));
    UINT sourceWidth = 0, sourceHeight = 0;
    Check(converted->GetSize(&sourceWidth, &sourceHeight));
    const UINT stride = sourceWidth * 4;
    ResizeRows(
        static_cast<int>(sourceWidth), static_cast<int>(sourceHeight),
        [&](int row, uint32_t* out) {
            const WICRect line{0, row, static_cast<INT>(sourceWidth), 1};
            Check(converted->CopyPixels(&line, stride, stride, reinterpret_cast<BYTE*>(out)));
        },
        width, height, pixels);
}

void TPicture::Draw(HDC dc, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (Empty() || width <= 0 || height <= 0) return;
    if (!scaled_ || scaledSize_.cx != width || scaledSize_.cy != height) {
        if (broken_) return;
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        UniqueBitmap bitmap(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!bitmap) return;
        // One attempt: a picture that cannot be decoded stays empty instead of raising
        // on every paint.
        broken_ = true;
        auto* pixels = static_cast<uint32_t*>(bits);
        Decode(width, height, pixels);
        broken_ = false;
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        transparent_ = std::any_of(pixels, pixels + count, [](uint32_t pixel) { return (pixel >> 24) != 0xFF; });
        scaled_ = std::move(bitmap);
        scaledSize_ = SIZE{width, height};
    }
    const UniqueMemoryDC source(CreateCompatibleDC(dc));
    const SelectedObject selected(source.get(), scaled_.get());
    if (transparent_) {
        BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, rect.left, rect.top, width, height, source.get(), 0, 0, width, height, blend);
    } else {
        BitBlt(dc, rect.left, rect.top, width, height, source.get(), 0, 0, SRCCOPY);
    }
}

TImage::TImage(TForm& parent, ImageParams params) : TGraphicControl(parent, params.bounds)
{
    // Found now, so that a program without its picture fails as the form is made;
    // decoded when first painted.
    if (params.resource) picture_ = TPicture::FromResource(params.resource);
}

void TImage::Paint(HDC dc, const RECT& rect)
{
    // A picture that cannot be decoded is reported, and the rest of the form still paints.
    TApplication::Guard([&] { picture_.Draw(dc, rect); });
}

void TImage::MouseDown(MouseButton button, Shift shift, int x, int y)
{
    if (OnMouseDown) TApplication::Guard([&] { OnMouseDown(button, shift, x, y); });
}

void TImage::MouseMove(Shift shift, int x, int y)
{
    if (OnMouseMove) TApplication::Guard([&] { OnMouseMove(shift, x, y); });
}

}  // namespace win
