// Pictures as rows of pixels: see pixels.h.
#include "pixels.h"

#include <wincodec.h>

#include <cstdlib>

namespace driver {
namespace {

// The pixels of a 32-bit top-down DIB of `bitmap`'s size.
Pixels Read(HDC dc, HBITMAP bitmap, int width, int height) {
    Pixels pixels{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows from the top down, the order in which At indexes them; a
    // positive one would put the bottom row first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.Data.data(), &info, DIB_RGB_COLORS);
    // The fourth byte of a BI_RGB pixel carries no colour, so it is cleared to let whole values be
    // compared: 0xFFC0DCC0 becomes 0xC0DCC0.
    for (std::uint32_t& pixel : pixels.Data) pixel &= 0xFFFFFF;
    return pixels;
}

}  // namespace

// Copies the window's rectangle out of the screen's own DC, so anything lying over the window is
// captured with it. The coordinates are physical pixels only while the calling process is DPI
// aware, which wmain sets up first.
Pixels Capture(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GetDIBits requires that the bitmap is not selected into a DC, so it is taken out before
    // Read.
    SelectObject(memory, previous);
    Pixels pixels = Read(memory, bitmap, width, height);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Runs a chain of WIC steps, each tried only if the one before succeeded; the result is filled in
// at the very end, so a failure anywhere returns nothing. COM must already be initialised on the
// calling thread.
std::optional<Pixels> DecodeJpeg(std::string_view jpeg, int width, int height, Resampling resampling) {
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICBitmapScaler* scaler = nullptr;
    IWICFormatConverter* converter = nullptr;
    std::optional<Pixels> pixels;
    UINT naturalWidth = 0;
    UINT naturalHeight = 0;
    // The stream takes a non-const pointer and reads the caller's bytes in place, so they must
    // stay valid until the pixels are copied.
    auto* bytes = reinterpret_cast<BYTE*>(const_cast<char*>(jpeg.data()));
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromMemory(bytes, static_cast<DWORD>(jpeg.size()))) &&
        SUCCEEDED(factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder)) &&
        SUCCEEDED(decoder->GetFrame(0, &frame)) && SUCCEEDED(frame->GetSize(&naturalWidth, &naturalHeight))) {
        IWICBitmapSource* source = frame;
        // At the natural size no scaler is put in, so the decoded pixels stay unaltered and can be
        // compared for exact equality.
        const bool same = naturalWidth == static_cast<UINT>(width) && naturalHeight == static_cast<UINT>(height);
        if (same ||
            (SUCCEEDED(factory->CreateBitmapScaler(&scaler)) &&
             SUCCEEDED(scaler->Initialize(frame, static_cast<UINT>(width), static_cast<UINT>(height),
                                          resampling == Resampling::Fant ? WICBitmapInterpolationModeFant
                                                                         : WICBitmapInterpolationModeLinear)))) {
            if (!same) source = scaler;
            Pixels decoded{width, height, std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height)};
            // Four bytes a pixel leave no padding between rows: a width of 276 gives 1104 bytes a
            // row.
            const UINT stride = static_cast<UINT>(width) * 4;
            if (SUCCEEDED(factory->CreateFormatConverter(&converter)) &&
                SUCCEEDED(converter->Initialize(source, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr,
                                                0.0, WICBitmapPaletteTypeCustom)) &&
                SUCCEEDED(converter->CopyPixels(nullptr, stride, stride * static_cast<UINT>(height),
                                                reinterpret_cast<BYTE*>(decoded.Data.data())))) {
                for (std::uint32_t& pixel : decoded.Data) pixel &= 0xFFFFFF;
                pixels = std::move(decoded);
            }
        }
    }
    // Reached on success and failure alike; pointers to steps not reached, or to a scaler not
    // needed, are still null. The local source only borrows frame or scaler and needs no release.
    for (IUnknown* com :
         {static_cast<IUnknown*>(converter), static_cast<IUnknown*>(scaler), static_cast<IUnknown*>(frame),
          static_cast<IUnknown*>(decoder), static_cast<IUnknown*>(stream), static_cast<IUnknown*>(factory)})
        if (com != nullptr) com->Release();
    return pixels;
}

// Both pictures must cover the given area, since At does not check its range. A single pixel pair
// 0xC0DCC0 and 0xC0DCBD differs by 3 in blue alone, giving 3 / 3 = 1.0; an empty area gives 0.
double MeanDifference(const Pixels& a, const Pixels& b, int width, int height) {
    long long sum = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((a.At(x, y) >> shift) & 0xFF) -
                                static_cast<int>((b.At(x, y) >> shift) & 0xFF));
    return width > 0 && height > 0 ? static_cast<double>(sum) / (3.0 * width * height) : 0.0;
}

}  // namespace driver
