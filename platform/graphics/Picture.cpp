// SPDX-License-Identifier: MIT
// Map: the graphic class registry; TPicture.
#include "platform/graphics/Picture.h"

#include "platform/graphics/ImageFiles_p.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace vcl {

// ---- Registry ---------------------------------------------------------------------------

namespace {

// Keeps a process-wide list of graphic formats and uses it to turn raw bytes, or a stored class
// name, into a graphic that the picture then owns. Loading by content asks the formats in list
// order, while the stored form names its class directly. A new graphic is created and filled
// first, then handed to Adopt, which hooks its change event to the picture, and Changed then tells
// the picture's own listener. The list is a function-local static, built on first use, so code
// that registers a format during static initialisation finds it ready.
std::vector<TGraphicFormat>& Formats() {
    static std::vector<TGraphicFormat> formats{
        {"bmp", "Bitmaps", TBitmap::StaticClass(),
         [](std::span<const std::uint8_t> d) { return DetectImageFormat(d) == TImageFileFormat::Bmp; }},
        {"png", "Portable Network Graphics", TBitmap::StaticClass(),
         [](std::span<const std::uint8_t> d) { return DetectImageFormat(d) == TImageFileFormat::Png; }},
    };
    return formats;
}

TClass FindGraphicClass(std::string_view name) {
    for (const auto& f : Formats())
        if (SameText(f.GraphicClass->Name, name)) return f.GraphicClass;
    // A class with no format entry can still be found here, but it counts only if it descends from
    // TGraphic, so stored data cannot name some other kind of class.
    TClass cls = GetClass(name);
    return cls && cls->InheritsFrom(TGraphic::StaticClass()) ? cls : nullptr;
}

} // namespace

void RegisterGraphicFormat(const TGraphicFormat& Format) {
    auto& formats = Formats();
    // Lookups stop at the first match, so the front position lets a new format take over data that
    // an older entry also accepts.
    formats.insert(formats.begin(), Format);
}

// Drops each entry of the class, not just one: passing TBitmap removes both bmp and png.
void UnregisterGraphicClass(TClass GraphicClass) {
    auto& formats = Formats();
    formats.erase(std::remove_if(formats.begin(), formats.end(),
                                 [&](const TGraphicFormat& f) { return f.GraphicClass == GraphicClass; }),
                  formats.end());
}

const std::vector<TGraphicFormat>& GraphicFormats() {
    return Formats();
}

TClass GraphicClassForData(std::span<const std::uint8_t> Data) {
    // An entry without CanLoad is skipped, because calling an empty std::function throws.
    for (const auto& f : Formats())
        if (f.CanLoad && f.CanLoad(Data)) return f.GraphicClass;
    return nullptr;
}

std::unique_ptr<TGraphic> CreateGraphic(TClass GraphicClass) {
    // The descent check is what makes the static_cast below valid. Callers have to test for null.
    if (!GraphicClass || !GraphicClass->InheritsFrom(TGraphic::StaticClass()) || !GraphicClass->Factory)
        return nullptr;
    return std::unique_ptr<TGraphic>(static_cast<TGraphic*>(GraphicClass->Factory(nullptr)));
}

// ---- TPicture ---------------------------------------------------------------------------

VCL_CLASS_IMPL(TPicture) {}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

// Destroys the previous graphic, so pointers obtained earlier from Graphic() or Bitmap() go stale.
// It does not notify; callers follow it with Changed.
void TPicture::Adopt(std::unique_ptr<TGraphic> Graphic) {
    FGraphic = std::move(Graphic);
    if (FGraphic) FGraphic->SetOnChange(Bind<&TPicture::Changed>(this));
}

void TPicture::Changed(TObject*) {
    if (FOnChange) FOnChange(this);
}

void TPicture::SetGraphic(TGraphic* Value) {
    // Passing the picture's own graphic, or null when it has none, changes nothing and raises no
    // event.
    if (Value == FGraphic.get()) return;
    std::unique_ptr<TGraphic> copy;
    if (Value) {
        // The copy is complete before Adopt runs, so an exception here leaves the current graphic
        // in place.
        copy = CreateGraphic(Value->ClassType());
        if (!copy) throw EInvalidGraphic(Format(msg::SUnknownGraphicClass, {Value->ClassName()}));
        copy->Assign(Value);
    }
    Adopt(std::move(copy));
    Changed(this);
}

// The picture keeps ownership of the result. When a replacement is needed the old image is lost
// and the change event fires, even though this looks like a plain getter.
TBitmap* TPicture::Bitmap() {
    if (auto* bitmap = TryAs<TBitmap>(FGraphic.get())) return bitmap;
    Adopt(std::make_unique<TBitmap>());
    Changed(this);
    return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::Assign(TPersistent* Source) {
    if (!Source) {
        SetGraphic(nullptr);
    } else if (auto* picture = TryAs<TPicture>(Source)) {
        SetGraphic(picture->Graphic());
    } else if (auto* graphic = TryAs<TGraphic>(Source)) {
        SetGraphic(graphic);
    } else {
        inherited::Assign(Source);
    }
}

void TPicture::AssignTo(TPersistent* Dest) {
    if (auto* graphic = TryAs<TGraphic>(Dest)) {
        graphic->Assign(FGraphic.get());
        return;
    }
    inherited::AssignTo(Dest);
}

void TPicture::LoadFromStream(const TBytes& Stream) {
    TClass cls = GraphicClassForData(Stream);
    if (!cls) throw EInvalidGraphic(msg::SUnknownGraphicData);
    std::unique_ptr<TGraphic> graphic = CreateGraphic(cls);
    if (!graphic) throw EInvalidGraphic(Format(msg::SUnknownGraphicClass, {cls->Name}));
    // Loading comes before Adopt, so a failure keeps the old graphic and listeners get one
    // notification from the Changed call below.
    graphic->LoadFromStream(Stream);
    Adopt(std::move(graphic));
    Changed(this);
}

void TPicture::LoadFromFile(const String& FileName) {
    std::ifstream in(FileName, std::ios::binary);
    if (!in) throw EFOpenError(Format(msg::SFOpenError, {FileName, std::strerror(errno)}));
    TBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        LoadFromStream(bytes);
    } catch (EInvalidGraphic& e) {
        // The exception is edited through the reference and rethrown with a bare throw, which
        // keeps its dynamic type.
        e.SetMessage(FileName + ": " + e.Message());
        throw;
    }
}

void TPicture::SaveToFile(const String& FileName) const {
    if (FGraphic) FGraphic->SaveToFile(FileName);
}

void TPicture::DefineProperties(TFiler* Filer) {
    bool hasData;
    if (auto* ancestor = TryAs<TPicture>(Filer->Ancestor())) {
        TGraphic* theirs = ancestor->Graphic();
        // Against an ancestor, only a difference is stored. A picture that was cleared while the
        // ancestor has a graphic still counts as data, and is written as an empty name.
        hasData = FGraphic ? !(theirs && FGraphic->Equals(theirs)) : theirs != nullptr;
    } else {
        hasData = FGraphic && !FGraphic->Empty();
    }
    Filer->DefineBinaryProperty(
        "Data", [this](const TBytes& data) { ReadData(data); }, [this](TBytes& data) { WriteData(data); },
        hasData);
}

void TPicture::ReadData(const TBytes& Data) {
    if (Data.empty()) throw EInvalidGraphic(msg::SUnknownGraphicData);
    const std::size_t length = Data[0];
    // Checked before the name is read: a length byte of 7 needs at least 8 bytes in all, and the
    // graphic's own data then starts at offset 8.
    if (Data.size() < 1 + length) throw EInvalidGraphic(msg::SUnknownGraphicData);
    String name(reinterpret_cast<const char*>(Data.data()) + 1, length);
    if (name.empty()) {
        SetGraphic(nullptr);
        return;
    }
    std::unique_ptr<TGraphic> graphic = CreateGraphic(FindGraphicClass(name));
    if (!graphic) throw EInvalidGraphic(Format(msg::SUnknownGraphicClass, {name}));
    graphic->ReadData(TBytes(Data.begin() + static_cast<std::ptrdiff_t>(1 + length), Data.end()));
    Adopt(std::move(graphic));
    Changed(this);
}

void TPicture::WriteData(TBytes& Data) const {
    Data.clear();
    if (!FGraphic) {
        imagefiles::PutU8(Data, 0);
        return;
    }
    const String& name = FGraphic->ClassName();
    imagefiles::PutU8(Data, static_cast<std::uint8_t>(name.size()));
    Data.insert(Data.end(), name.begin(), name.end());
    TBytes body;
    FGraphic->WriteData(body);
    imagefiles::PutBytes(Data, body);
}

} // namespace vcl
