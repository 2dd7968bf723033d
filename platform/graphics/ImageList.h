// SPDX-License-Identifier: MIT
// Image lists: equally sized images with masks, drawn through the mask, and change links
// that tell their owners when a list changes.
//
// Images live in two 32-bit strips, one cell per image: the image and its mask (white:
// transparent, black: opaque). A disabled image is drawn as a lighter grey-scale version.
// Stored "Bitmap" data: "KIL", a version byte, the cell size and count, then a PNG strip
// of the images and a 1-bit PNG strip of the masks, each prefixed by its length.
#pragma once

#include "platform/graphics/Bitmap.h"
#include "platform/rtl/Component.h"

#include <memory>
#include <vector>

namespace vcl {

class TCustomImageList;

class TChangeLink : public TObject {
    VCL_CLASS(TChangeLink, TObject)
public:
    TChangeLink() = default;
    // Unregisters from its list.
    ~TChangeLink() override;

    TCustomImageList* Sender() const { return FSender; }
    void SetSender(TCustomImageList* Value) { FSender = Value; }
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& value) { FOnChange = value; }
    virtual void Change();

protected:
    void BeforeDestruction() override;

private:
    TCustomImageList* FSender = nullptr;
    TNotifyEvent FOnChange;
};

enum TDrawingStyle { dsFocus, dsSelected, dsNormal, dsTransparent };
enum TImageType { itImage, itMask };
const TEnumInfo& DrawingStyleInfo();
const TEnumInfo& ImageTypeInfo();

class TCustomImageList : public TComponent {
    VCL_CLASS(TCustomImageList, TComponent)
public:
    explicit TCustomImageList(TComponent* AOwner);
    TCustomImageList(int AWidth, int AHeight, TComponent* AOwner = nullptr);
    ~TCustomImageList() override;

    void Assign(TPersistent* Source) override;

    // Changing the size clears the list.
    int Width() const { return FWidth; }
    void SetWidth(int Value);
    int Height() const { return FHeight; }
    void SetHeight(int Value);
    void SetSize(int AWidth, int AHeight);
    int Count() const { return FCount; }
    int AllocBy() const { return FAllocBy; }
    void SetAllocBy(int Value) { FAllocBy = Value < 1 ? 1 : Value; }

    // clNone: the background shows through; any other colour fills the cell behind the
    // image when drawn with dsNormal.
    TColor BkColor() const { return FBkColor; }
    void SetBkColor(TColor Value);
    // What dsFocus and dsSelected blend into the image; clNone means clHighlight.
    TColor BlendColor() const { return FBlendColor; }
    void SetBlendColor(TColor Value);
    bool Masked() const { return FMasked; }
    void SetMasked(bool Value);
    TImageType ImageType() const { return FImageType; }
    void SetImageType(TImageType Value);
    TDrawingStyle DrawingStyle() const { return FDrawingStyle; }
    void SetDrawingStyle(TDrawingStyle Value);
    bool ShareImages() const { return FShareImages; }
    void SetShareImages(bool Value) { FShareImages = Value; }

    // An image as wide as several cells adds one image per cell, left to right; the
    // result is the index of the first. A null mask makes the images opaque; so does an
    // unmasked list. Returns -1 for a null image.
    int Add(TBitmap* Image, TBitmap* Mask);
    // The mask is white where the image has MaskColor (clDefault: its bottom-left pixel).
    int AddMasked(TBitmap* Image, TColor MaskColor);
    // Index may equal Count; EInvalidOperation otherwise out of range.
    void Insert(int Index, TBitmap* Image, TBitmap* Mask);
    void InsertMasked(int Index, TBitmap* Image, TColor MaskColor);
    void Replace(int Index, TBitmap* Image, TBitmap* Mask);
    void ReplaceMasked(int Index, TBitmap* NewImage, TColor MaskColor);
    // -1 deletes every image.
    void Delete(int Index);
    void Move(int CurIndex, int NewIndex);
    void Clear();

    // A pf32bit copy of the image as stored (transparent parts included); false for an
    // index out of range.
    bool GetBitmap(int Index, TBitmap* Image);
    // The mask of an image as a pf1bit bitmap (white: transparent).
    bool GetMask(int Index, TBitmap* Mask);

    void Draw(TCanvas* Canvas, int X, int Y, int Index, bool Enabled = true);
    void Draw(TCanvas* Canvas, int X, int Y, int Index, TDrawingStyle ADrawingStyle, TImageType AImageType,
              bool Enabled = true);

    // ---- The same images at other sizes ----
    // Lists holding the same images in cells of other sizes, for denser screens. They
    // are not owned; one that is freed is forgotten.
    void AddResolution(TCustomImageList* List);
    void RemoveResolution(TCustomImageList* List);
    // Of this list and its resolutions, the one to draw images AWidth pixels wide from:
    // the narrowest at least that wide, else the widest.
    TCustomImageList* BestFor(int AWidth);
    // Image Index AWidth pixels wide (and as high as the cells' proportion says), from
    // BestFor(AWidth): as it is when the width matches, else resampled smoothly and
    // blended through its mask (area averages when shrinking, bilinear when growing).
    void DrawSized(TCanvas* Canvas, int X, int Y, int Index, int AWidth, bool Enabled = true);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    void RegisterChanges(TChangeLink* Value);
    void UnRegisterChanges(TChangeLink* Value);

    void DefineProperties(TFiler* Filer) override;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& value) { FOnChange = value; }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void BeforeDestruction() override;
    // Tells every change link, then OnChange; held back between BeginUpdate and EndUpdate.
    virtual void Change();
    virtual void DoDraw(int Index, TCanvas* Canvas, int X, int Y, TDrawingStyle Style, TImageType Type,
                        bool Enabled);

private:
    void ReadData(const TBytes& Data);
    void WriteData(TBytes& Data) const;
    void CheckIndex(int Index, bool AllowEnd, const char* Message) const;
    void Reserve(int Cells);
    // Copies the cells of Image (and Mask, or a mask by colour) into cells Index...
    int Store(int Index, TBitmap* Image, TBitmap* Mask, bool ByColor, TColor MaskColor, bool Replacing);
    void ResetStrips();

    int FWidth = 16;
    int FHeight = 16;
    int FCount = 0;
    int FCapacity = 0;
    int FAllocBy = 4;
    TColor FBkColor = clNone;
    TColor FBlendColor = clNone;
    bool FMasked = true;
    bool FShareImages = false;
    TImageType FImageType = itImage;
    TDrawingStyle FDrawingStyle = dsNormal;
    // Cells side by side: FCapacity * FWidth wide, FHeight high.
    std::unique_ptr<TBitmap> FImages;
    std::unique_ptr<TBitmap> FMasks;
    std::vector<TChangeLink*> FClients;
    std::vector<TCustomImageList*> FResolutions;
    int FUpdateCount = 0;
    bool FChangedWhileUpdating = false;
    TNotifyEvent FOnChange;
};

class TImageList : public TCustomImageList {
    VCL_CLASS(TImageList, TCustomImageList)
public:
    explicit TImageList(TComponent* AOwner) : TCustomImageList(AOwner) {}
    TImageList(int AWidth, int AHeight, TComponent* AOwner = nullptr)
        : TCustomImageList(AWidth, AHeight, AOwner) {}
};

// Registers the classes that stored descriptions create by name (TImageList).
void RegisterGraphicsClasses();

namespace msg {
inline constexpr const char* SImageIndexError = "Invalid ImageList Index";
inline constexpr const char* SReplaceImage = "Unable to Replace Image";
inline constexpr const char* SInvalidImageSize = "Invalid image size";
inline constexpr const char* SImageReadFail = "Failed to read ImageList data from stream";
} // namespace msg

} // namespace vcl
