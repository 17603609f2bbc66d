#include "picture.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <string>

#include "application.h"
#include "rtl/exceptions.h"

namespace win {

using Microsoft::WRL::ComPtr;

namespace {

void Check(HRESULT result)
{
    if (FAILED(result)) throw rtl::Exception(L"Invalid picture (error 0x" + [&] {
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
    ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory)));
    ComPtr<IWICStream> stream;
    Check(factory->CreateStream(&stream));
    Check(stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(data)), static_cast<DWORD>(size)));
    ComPtr<IWICBitmapDecoder> decoder;
    Check(factory->CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand, &decoder));
    ComPtr<IWICBitmapFrameDecode> frame;
    Check(decoder->GetFrame(0, &frame));
    ComPtr<IWICBitmapSource> converted;
    Check(WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame.Get(), &converted));
    UINT width = 0, height = 0;
    Check(converted->GetSize(&width, &height));

    TPicture picture;
    picture.source_.width = static_cast<int>(width);
    picture.source_.height = static_cast<int>(height);
    picture.source_.pixels.resize(static_cast<size_t>(width) * height);
    Check(converted->CopyPixels(nullptr, width * 4, width * height * 4,
                                reinterpret_cast<BYTE*>(picture.source_.pixels.data())));
    for (uint32_t pixel : picture.source_.pixels)
        if ((pixel >> 24) != 0xFF) {
            picture.transparent_ = true;
            break;
        }
    return picture;
}

void TPicture::Draw(HDC dc, const RECT& rect)
{
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    if (Empty() || width <= 0 || height <= 0) return;
    if (!scaled_ || scaledSize_.cx != width || scaledSize_.cy != height) {
        const PixelImage image = ResizeImage(source_, width, height);
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;  // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        scaled_.reset(CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        if (!scaled_) return;
        std::copy(image.pixels.begin(), image.pixels.end(), static_cast<uint32_t*>(bits));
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
    if (params.resource) picture_ = TPicture::FromResource(params.resource);
}

void TImage::Paint(HDC dc, const RECT& rect)
{
    picture_.Draw(dc, rect);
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
