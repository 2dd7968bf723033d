// SPDX-License-Identifier: MIT
// TPicture: holds one graphic of any registered class, and the registry of graphic
// classes that loading by content and stored descriptions use.
//
// Stored "Data": the graphic's class name prefixed by its length (one byte), then the
// graphic's own stored data; an empty name means no graphic.
#pragma once

#include "platform/graphics/Bitmap.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace vcl {

// A registered graphic class: how to recognise its files, its extension and description.
struct TGraphicFormat {
    String Extension; // without the dot, lower case ("bmp")
    String Description;
    TClass GraphicClass = nullptr;
    std::function<bool(std::span<const std::uint8_t>)> CanLoad;
};

// TBitmap is registered from the start (extensions bmp and png). Later registrations of
// an extension come first.
void RegisterGraphicFormat(const TGraphicFormat& Format);
void UnregisterGraphicClass(TClass GraphicClass);
const std::vector<TGraphicFormat>& GraphicFormats();
// The class that can load the data, null when none.
TClass GraphicClassForData(std::span<const std::uint8_t> Data);
// Creates a graphic of a registered class (or any TGraphic class with a factory).
std::unique_ptr<TGraphic> CreateGraphic(TClass GraphicClass);

class TPicture : public TPersistent {
    VCL_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;

    // A copy of Source (same class) becomes the picture's graphic; null clears it.
    void SetGraphic(TGraphic* Value);
    TGraphic* Graphic() const { return FGraphic.get(); }
    // The graphic as a bitmap; a graphic of another class (or none) is replaced by a new
    // empty bitmap.
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }

    // From a picture or a graphic; nil clears.
    void Assign(TPersistent* Source) override;

    // By content, through the registry; EInvalidGraphic when no class can load it.
    void LoadFromStream(const TBytes& Stream);
    void LoadFromFile(const String& FileName);
    // Nothing is written for an empty picture.
    void SaveToFile(const String& FileName) const;

    void DefineProperties(TFiler* Filer) override;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& value) { FOnChange = value; }

protected:
    void AssignTo(TPersistent* Dest) override;
    virtual void Changed(TObject* Sender);

private:
    void Adopt(std::unique_ptr<TGraphic> Graphic);
    void ReadData(const TBytes& Data);
    void WriteData(TBytes& Data) const;

    std::unique_ptr<TGraphic> FGraphic;
    TNotifyEvent FOnChange;
};

namespace msg {
inline constexpr const char* SUnknownGraphicData = "Unknown picture data";
inline constexpr const char* SUnknownGraphicClass = "Unknown graphic class %s";
} // namespace msg

} // namespace vcl
