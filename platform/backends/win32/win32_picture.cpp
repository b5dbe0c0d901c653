// Decoding JPEG bytes with the Windows Imaging Component into a GDI bitmap.
#include "win32_picture.h"

#include <wincodec.h>

#include <algorithm>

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

}  // namespace

Picture::Picture(std::span<const unsigned char> jpeg) {
    if (jpeg.empty()) return;
    ComPtr<IWICImagingFactory> factory;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    ComPtr<IWICBitmapFrameDecode> frame;
    ComPtr<IWICFormatConverter> converter;
    // WIC only reads the bytes; its signature just lacks the const.
    auto* bytes = const_cast<BYTE*>(jpeg.data());
    // COM must be initialised before this runs. The || chain stops at the first failure, so no
    // later call goes through a pointer that was not filled, and the holders release what was made
    // so far. The converter turns the frame into 32-bit BGR, the layout of the bitmap below.
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                reinterpret_cast<void**>(factory.out()))) ||
        FAILED(factory->CreateStream(stream.out())) ||
        FAILED(stream->InitializeFromMemory(bytes, static_cast<DWORD>(jpeg.size()))) ||
        FAILED(
            factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) ||
        FAILED(decoder->GetFrame(0, frame.out())) || FAILED(factory->CreateFormatConverter(converter.out())) ||
        FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGR, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return;
    UINT width = 0;
    UINT height = 0;
    if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0) return;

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
    // At four bytes a pixel, a row of 3 pixels takes 12 bytes: a multiple of four, as GDI wants
    // its rows, so none needs padding.
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, static_cast<BYTE*>(pixels)))) {
        // The member does not own the bitmap yet, so the destructor would not free it.
        DeleteObject(bitmap);
        return;
    }
    bitmap_ = bitmap;
    width_ = static_cast<int>(width);
    height_ = static_cast<int>(height);
}

Picture::~Picture() {
    if (bitmap_ != nullptr) DeleteObject(bitmap_);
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
