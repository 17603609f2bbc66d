// The smallest honest program that does what the widget does first: a 300 x 300
// borderless window that paints a JPEG decoded with WIC. The benchmark's yardstick.
#include <windows.h>
#include <wincodec.h>

namespace {

HBITMAP shownPicture = nullptr;  // the decoded picture, drawn stretched on every paint

HBITMAP DecodeBackground()
{
    HRSRC info = FindResourceW(nullptr, L"BACKGROUND", MAKEINTRESOURCEW(10));
    const void* bytes = LockResource(LoadResource(nullptr, info));
    IWICImagingFactory* factory = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory));
    IWICStream* stream = nullptr;
    factory->CreateStream(&stream);
    stream->InitializeFromMemory(static_cast<BYTE*>(const_cast<void*>(bytes)), SizeofResource(nullptr, info));
    IWICBitmapDecoder* decoder = nullptr;
    factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder);
    IWICBitmapFrameDecode* frame = nullptr;
    decoder->GetFrame(0, &frame);
    IWICBitmapSource* converted = nullptr;
    WICConvertBitmapSource(GUID_WICPixelFormat32bppPBGRA, frame, &converted);
    UINT width = 0, height = 0;
    converted->GetSize(&width, &height);
    BITMAPINFO bmi{};
    bmi.bmiHeader = {
        sizeof(BITMAPINFOHEADER), static_cast<LONG>(width), -static_cast<LONG>(height), 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    converted->CopyPixels(nullptr, width * 4, width * height * 4, static_cast<BYTE*>(bits));
    converted->Release();
    frame->Release();
    decoder->Release();
    stream->Release();
    factory->Release();
    return bitmap;
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        HDC source = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(source, shownPicture);
        BITMAP info;
        GetObjectW(shownPicture, sizeof info, &info);
        StretchBlt(dc, 0, 0, 300, 300, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(source, old);
        DeleteDC(source);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    shownPicture = DecodeBackground();
    WNDCLASSW wc{};
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = instance;
    wc.lpszClassName = L"MinimalJpegWindow";
    RegisterClassW(&wc);
    HWND window =
        CreateWindowExW(0, wc.lpszClassName, L"Minimal", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    DeleteObject(shownPicture);
    CoUninitialize();
    return 0;
}
