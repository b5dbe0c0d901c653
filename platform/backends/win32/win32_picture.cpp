// Decoding JPEG bytes with the Windows Imaging Component into a GDI bitmap at the window's DPI.
#include "win32_picture.h"

#include <wincodec.h>

#include <algorithm>

#include "win32_dpi.h"

namespace gui::win32 {
namespace {

// Releases a COM interface when it leaves scope.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() {
        if (pointer_ != nullptr) pointer_->Release();
    }
    // A copy would leave two destructors releasing the same reference.
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    Interface* operator->() const { return pointer_; }
    Interface* get() const { return pointer_; }
    // Gives a creating call the slot for its new reference. A pointer already held is not released
    // first, so a holder is to be filled once.
    Interface** out() { return &pointer_; }

private:
    Interface* pointer_ = nullptr;
};

// Decodes the first frame of `jpeg` into `frame`; false where it cannot be decoded.
bool Decode(IWICImagingFactory* factory, std::span<const unsigned char> jpeg, ComPtr<IWICStream>& stream,
            ComPtr<IWICBitmapDecoder>& decoder, ComPtr<IWICBitmapFrameDecode>& frame) {
    // WIC only reads the bytes; its signature just lacks the const.
    auto* bytes = const_cast<BYTE*>(jpeg.data());
    return !jpeg.empty() && SUCCEEDED(factory->CreateStream(stream.out())) &&
           SUCCEEDED(stream->InitializeFromMemory(bytes, static_cast<DWORD>(jpeg.size()))) &&
           SUCCEEDED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                                      decoder.out())) &&
           SUCCEEDED(decoder->GetFrame(0, frame.out()));
}

}  // namespace

Picture::Picture(std::span<const unsigned char> jpeg, std::span<const unsigned char> doubleSize)
    : jpeg_(jpeg), doubleSize_(doubleSize) {}

Picture::~Picture() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
}

void Picture::Render(UINT dpi) {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
    bitmap_ = nullptr;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    UINT naturalWidth = 0;
    UINT naturalHeight = 0;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.out()))) ||
        !Decode(factory.get(), jpeg_, stream, decoder, frame) ||
        FAILED(frame->GetSize(&naturalWidth, &naturalHeight)) || naturalWidth == 0 || naturalHeight == 0)
        return;
    const UINT width = static_cast<UINT>(Scaled(static_cast<int>(naturalWidth), dpi));
    const UINT height = static_cast<UINT>(Scaled(static_cast<int>(naturalHeight), dpi));
    if (width == 0 || height == 0) return;

    // Above 96 DPI the larger rendering has the detail: made smaller, or drawn as it is at 192 DPI,
    // it stays as sharp as the text, where the natural one enlarged would blur.
    ComPtr<IWICStream> largeStream;
    ComPtr<IWICBitmapDecoder> largeDecoder;
    ComPtr<IWICBitmapFrameDecode> largeFrame;
    IWICBitmapSource* source = frame.get();
    if (dpi > DesignDpi && Decode(factory.get(), doubleSize_, largeStream, largeDecoder, largeFrame))
        source = largeFrame.get();
    UINT sourceWidth = 0;
    UINT sourceHeight = 0;
    if (FAILED(source->GetSize(&sourceWidth, &sourceHeight))) return;
    ComPtr<IWICBitmapScaler> scaler;
    if (sourceWidth != width || sourceHeight != height) {
        // Fant's averaging keeps the fine lines of a reduction, and Windows 7 has it.
        if (FAILED(factory->CreateBitmapScaler(scaler.out())) ||
            FAILED(scaler->Initialize(source, width, height, WICBitmapInterpolationModeFant)))
            return;
        source = scaler.get();
    }
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(source, GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return;

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = static_cast<LONG>(width);
    info.bmiHeader.biHeight = -static_cast<LONG>(height);  // top-down rows, as WIC delivers them
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap == nullptr) return;
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels)))) {
        DeleteObject(bitmap);
        return;
    }
    bitmap_ = bitmap;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
}

void Picture::Draw(HDC dc, const RECT& clip) const {
    if (bitmap_ == nullptr) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, bitmap_);
    // A picture 100 wide copies its left 60 columns into a box 60 wide; in a box 200 wide it
    // covers 100 and leaves the rest untouched.
    const int width = std::min<int>(width_, clip.right - clip.left);
    const int height = std::min<int>(height_, clip.bottom - clip.top);
    BitBlt(dc, clip.left, clip.top, width, height, source, 0, 0, SRCCOPY);
    // The bitmap must be out of the DC before the DC goes, since GDI does not delete a bitmap that
    // is still selected.
    SelectObject(source, previous);
    DeleteDC(source);
}

}  // namespace gui::win32
