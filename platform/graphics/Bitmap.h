// SPDX-License-Identifier: MIT
// TGraphic, the abstract picture, and TBitmap, a device-independent bitmap with a canvas.
//
// A TBitmap keeps its pixel format: pf1bit bitmaps are 1-bit DIB sections (monochrome
// masks), pf4bit and pf8bit are 8-bit DIB sections with a colour table of at most 16 or
// 256 entries; every other format is a 32-bit DIB section (0xAARRGGBB) and its
// PixelFormat says how it is written to files. Rows are top-down: ScanLine(0) is the top
// row. Streams and files are byte vectors; loading recognises BMP and PNG by content.
#pragma once

#include "platform/graphics/Canvas.h"
#include "platform/graphics/GdiTypes.h"
#include "platform/graphics/ImageFiles.h"
#include "platform/rtl/Persistent.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace vcl {

// ---- TGraphic ---------------------------------------------------------------------------

class TGraphic : public TPersistent {
    VCL_CLASS(TGraphic, TPersistent)
public:
    TGraphic() = default;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual void SetWidth(int Value) = 0;
    virtual int Height() const = 0;
    virtual void SetHeight(int Value) = 0;
    virtual void SetSize(int AWidth, int AHeight);
    virtual bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value);

    // Stream and file forms; bad data raises EInvalidGraphic.
    virtual void LoadFromStream(const TBytes& Stream) = 0;
    virtual void SaveToStream(TBytes& Stream) const = 0;
    void LoadFromFile(const String& FileName);
    virtual void SaveToFile(const String& FileName) const;

    // Same class and the same stored data.
    virtual bool Equals(TGraphic* Graphic);

    // "Data": the graphic's stored form, as binary.
    void DefineProperties(TFiler* Filer) override;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& value) { FOnChange = value; }

protected:
    friend class TCanvas;
    friend class TPicture;
    virtual void Draw(TCanvas* ACanvas, const TRect& Rect) = 0;
    virtual void ReadData(const TBytes& Data) { LoadFromStream(Data); }
    virtual void WriteData(TBytes& Data) const { SaveToStream(Data); }
    // Marks the graphic modified and fires OnChange.
    virtual void Changed(TObject* Sender);

    bool FTransparent = false;

private:
    TNotifyEvent FOnChange;
    bool FModified = false;
};

// ---- TBitmap ----------------------------------------------------------------------------

enum TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum TTransparentMode { tmAuto, tmFixed };
const TEnumInfo& PixelFormatInfo();
const TEnumInfo& TransparentModeInfo();

class TBitmap : public TGraphic {
    VCL_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    TBitmap(int AWidth, int AHeight, TPixelFormat APixelFormat = pfDevice);
    ~TBitmap() override;

    // A deep copy of a bitmap (pixels, format, palette, transparency); nil empties it.
    void Assign(TPersistent* Source) override;

    // The canvas draws on the bitmap through a memory DC the bitmap owns.
    TCanvas* Canvas();
    // The DIB section; null while the bitmap is empty.
    HBITMAP Handle();
    // Takes a bitmap handle over (its pixels become the bitmap's; a non-DIB bitmap is
    // copied into a new DIB section and deleted).
    void SetHandle(HBITMAP Value);
    // Gives the DIB section away; the bitmap is empty afterwards.
    HBITMAP ReleaseHandle();
    bool HandleAllocated() const { return FHandle != nullptr; }

    bool Empty() const override { return FWidth == 0 || FHeight == 0; }
    int Width() const override { return FWidth; }
    void SetWidth(int Value) override { SetSize(Value, FHeight); }
    int Height() const override { return FHeight; }
    void SetHeight(int Value) override { SetSize(FWidth, Value); }
    // Keeps the pixels that still fit; new pixels are white.
    void SetSize(int AWidth, int AHeight) override;

    // Converts the pixels: to pf1bit by lightness, to pf4bit / pf8bit through the exact
    // colours when they fit the table, else the nearest of a fixed table.
    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat Value);
    bool Monochrome() const { return FPixelFormat == pf1bit; }
    void SetMonochrome(bool Value);
    // Empty for formats without a table. Setting keeps the pixels' indexes.
    const TBitmapPalette& Palette() const { return FPalette; }
    void SetPalette(const TBitmapPalette& Value);

    // Row Row from the top: 1 bit per pixel (most significant first) for pf1bit, one
    // palette index per byte for pf4bit and pf8bit, 0xAARRGGBB words otherwise. Raises
    // EInvalidGraphic for a row out of range.
    void* ScanLine(int Row);
    int BytesPerScanLine() const { return FStride; }

    // tmAuto: the bottom-left pixel, read when asked (clDefault when empty); tmFixed:
    // the stored colour. Setting a colour other than clDefault makes the mode tmFixed.
    TColor TransparentColor();
    void SetTransparentColor(TColor Value);
    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode Value);

    // Turns the bitmap into a pf1bit mask of itself: white where a pixel has the colour
    // TransparentColor, black elsewhere.
    void Mask(TColor TransparentColor);

    void LoadFromStream(const TBytes& Stream) override;
    // BMP, in the bitmap's pixel format.
    void SaveToStream(TBytes& Stream) const override;
    void SaveToStream(TBytes& Stream, TImageFileFormat Format) const;
    // PNG when the name ends in ".png", BMP otherwise.
    void SaveToFile(const String& FileName) const override;
    // A resource of type BITMAP, PNG or RCDATA (Resources.h); EResNotFound when none.
    void LoadFromResourceName(const String& ResName);

protected:
    void Draw(TCanvas* ACanvas, const TRect& Rect) override;
    // Stored data: the BMP stream prefixed by its length (32-bit little-endian).
    void ReadData(const TBytes& Data) override;
    void WriteData(TBytes& Data) const override;

private:
    friend class TBitmapCanvas;
    // Replaces the pixels with a new DIB section; the canvas lets go of the old one.
    void NewImage(int AWidth, int AHeight, TPixelFormat AFormat, const TBitmapPalette& APalette);
    void FreeImage();
    void ReleaseCanvasHandle();
    void CanvasChanged(TObject* Sender);
    // The pixel at (x, y) as 0xAARRGGBB, for any format.
    std::uint32_t PixelAt(int x, int y) const;
    void CopyPixelsFrom(const TBitmap& Source, int AWidth, int AHeight);
    void SetFromImage(const TImageData& Image);
    TImageData ToImage() const;

    HBITMAP FHandle = nullptr;
    std::uint8_t* FBits = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    int FStride = 0;
    TPixelFormat FPixelFormat = pfDevice;
    TBitmapPalette FPalette;
    std::unique_ptr<TCanvas> FCanvas;
    TColor FTransparentColor = clDefault;
    TTransparentMode FTransparentMode = tmAuto;
};

namespace msg {
inline constexpr const char* SInvalidBitmap = "Bitmap image is not valid";
inline constexpr const char* SScanLine = "Scan line index out of range";
inline constexpr const char* SInvalidPixelFormat = "Invalid pixel format";
inline constexpr const char* SOutOfResources = "Out of system resources";
} // namespace msg

} // namespace vcl
