// SPDX-License-Identifier: MIT
#include "core/KivGraphicControls.h"

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"
#include "platform/ui/controls/Form.h"

#include <algorithm>
#include <vector>

namespace kiv {

using namespace vcl;

// Each default must equal the field's initial value in the header. By the streaming convention a
// property at its default is not written, so a mismatch would load back as a different setting.
VCL_CLASS_IMPL(TKivAlphaBlendObject) {
    c.Integer("Alpha", &TKivAlphaBlendObject::Alpha, &TKivAlphaBlendObject::SetAlpha).Default(255);
    c.Component("ImageList", &TKivAlphaBlendObject::ImageList, &TKivAlphaBlendObject::SetImageList);
    c.Integer("ImageIndex", &TKivAlphaBlendObject::ImageIndex, &TKivAlphaBlendObject::SetImageIndex)
        .Default(-1);
}

VCL_CLASS_IMPL(TKivBitmapEffectObject) {
    // The setter copies the given object's settings into the owned one, so the AlphaBlend object
    // itself is never swapped.
    c.Object("AlphaBlend", &TKivBitmapEffectObject::AlphaBlend, &TKivBitmapEffectObject::SetAlphaBlend);
    c.Boolean("FlipVertical", &TKivBitmapEffectObject::FlipVertical, &TKivBitmapEffectObject::SetFlipVertical)
        .Default(false);
    c.Boolean("FlipHorizontal", &TKivBitmapEffectObject::FlipHorizontal,
              &TKivBitmapEffectObject::SetFlipHorizontal)
        .Default(false);
    c.Boolean("GrayScale", &TKivBitmapEffectObject::GrayScale, &TKivBitmapEffectObject::SetGrayScale)
        .Default(false);
    c.Boolean("Invert", &TKivBitmapEffectObject::Invert, &TKivBitmapEffectObject::SetInvert).Default(false);
    c.Boolean("Buffered", &TKivBitmapEffectObject::Buffered, &TKivBitmapEffectObject::SetBuffered)
        .Default(false);
    c.Integer("Brightness", &TKivBitmapEffectObject::Brightness, &TKivBitmapEffectObject::SetBrightness)
        .Default(0);
}

VCL_CLASS_IMPL(TKivBaseControl) {
    c.Event("OnMouseEnter", &TKivBaseControl::OnMouseEnter, &TKivBaseControl::SetOnMouseEnter);
    c.Event("OnMouseExit", &TKivBaseControl::OnMouseExit, &TKivBaseControl::SetOnMouseExit);
}

// No property is declared at this level. ThemeMode, Index and the rest are ordinary accessors
// until a class registers them.
VCL_CLASS_IMPL(TKivBaseGraphicControl) {}

// ---- TKivAlphaBlendObject ------------------------------------------------------------------------

TKivAlphaBlendObject::TKivAlphaBlendObject(TPersistent* Owner) : TKivObject(Owner) {}

// The image list is copied as a reference, so both objects then name the same list and neither
// owns it. A source of another type is left to the base class.
void TKivAlphaBlendObject::Assign(TPersistent* Source) {
    auto* source = TryAs<TKivAlphaBlendObject>(Source);
    if (!source) {
        TKivObject::Assign(Source);
        return;
    }
    BeginUpdate();
    SetAlpha(source->FAlpha);
    SetImageList(source->FImageList);
    SetImageIndex(source->FImageIndex);
    EndUpdate(true);
}

void TKivAlphaBlendObject::SetAlpha(int Value) {
    // Clamping comes before the comparison: 300 on an object already at 255 becomes 255 and counts
    // as no change.
    Value = std::clamp(Value, 0, 255);
    if (Value == FAlpha) return;
    FAlpha = Value;
    Changed();
}

// Stores the bare pointer without asking for a free notification.
// TKivBaseGraphicControl::BackFXChanged asks for it, on behalf of the list it finds here after a
// change.
void TKivAlphaBlendObject::SetImageList(TCustomImageList* Value) {
    if (Value == FImageList) return;
    FImageList = Value;
    Changed();
}

void TKivAlphaBlendObject::SetImageIndex(int Value) {
    if (Value == FImageIndex) return;
    FImageIndex = Value;
    Changed();
}

// ---- TKivBitmapEffectObject ----------------------------------------------------------------------

TKivBitmapEffectObject::TKivBitmapEffectObject(TPersistent* Owner) : TKivObject(Owner) {
    // Made in the constructor and kept until destruction, so the other methods use FAlphaBlend
    // without a null test.
    FAlphaBlend = std::make_unique<TKivAlphaBlendObject>(this);
    FAlphaBlend->SetOnChange(Bind<&TKivBitmapEffectObject::SubObjectChanged>(this));
}

TKivBitmapEffectObject::~TKivBitmapEffectObject() {
    // The handler points at this object. It is cut before the members are destroyed, so nothing
    // the blend object does while going can call back into a half-destroyed owner.
    FAlphaBlend->SetOnChange(TNotifyEvent());
}

void TKivBitmapEffectObject::Assign(TPersistent* Source) {
    auto* source = TryAs<TKivBitmapEffectObject>(Source);
    if (!source) {
        TKivObject::Assign(Source);
        return;
    }
    BeginUpdate();
    // The nested object copies its settings through its own Assign, so the two effects keep
    // separate blend objects. The source's buffer is not taken over.
    FAlphaBlend->Assign(source->FAlphaBlend.get());
    SetFlipVertical(source->FFlipVertical);
    SetFlipHorizontal(source->FFlipHorizontal);
    SetGrayScale(source->FGrayScale);
    SetInvert(source->FInvert);
    SetBuffered(source->FBuffered);
    SetBrightness(source->FBrightness);
    EndUpdate(true);
}

// Common body of the five boolean setters; Field refers to the member being set. The buffer goes
// before Changed, because a listener may repaint at once and would otherwise find the image made
// with the old settings.
void TKivBitmapEffectObject::SetFlag(bool& Field, bool Value) {
    if (Value == Field) return;
    Field = Value;
    DestroyBuffer();
    Changed();
}

void TKivBitmapEffectObject::SetBrightness(int Value) {
    Value = std::clamp(Value, -255, 255);
    if (Value == FBrightness) return;
    FBrightness = Value;
    DestroyBuffer();
    Changed();
}

// The bitmap stays owned here, and the pointer holds only until the next DestroyBuffer. Any
// setting that really changes calls that, so fetch it again after a change.
TBitmap* TKivBitmapEffectObject::Buffer() {
    if (!FBuffer) FBuffer = std::make_unique<TBitmap>();
    return FBuffer.get();
}

void TKivBitmapEffectObject::SubObjectChanged(TObject* Sender) {
    // Same order as in SetFlag: the stale image is dropped before the change is passed on.
    DestroyBuffer();
    TKivObject::SubObjectChanged(Sender);
}

// ---- Shared image lists --------------------------------------------------------------------------

namespace {

// Hears of the registered lists' destruction.
class TKivSharedImageLists : public TComponent {
public:
    TKivSharedImageLists() : TComponent(nullptr) {}

    struct TEntry {
        String Name;
        TCustomImageList* List;
    };
    std::vector<TEntry> Entries;

    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // A notification may concern a component that was never registered; Forget then finds no
        // match.
        if (Operation == opRemove) Forget(AComponent);
    }
    void Forget(TComponent* List) {
        // Only addresses are compared. The list may be in the middle of its destruction, so
        // nothing in it is read.
        std::erase_if(Entries, [List](const TEntry& e) { return e.List == List; });
    }
};

TKivSharedImageLists& SharedLists() {
    // Never freed: lists registered for the whole run may outlive any static.
    static auto* lists = new TKivSharedImageLists;
    return *lists;
}

} // namespace

void KivRegisterSharedImageList(const String& Name, TCustomImageList* List) {
    // An empty name is refused because KivSharedImageListName returns an empty string to mean "not
    // shared".
    if (!List || Name.empty()) return;
    auto& lists = SharedLists();
    // Keeps one name per list and one list per name, ignoring case. With "Main" held by list A,
    // registering B as "main" leaves only B; registering B again as "Other" leaves only "Other".
    lists.Forget(List);
    std::erase_if(lists.Entries, [&](const auto& e) { return SameText(e.Name, Name); });
    lists.Entries.push_back({Name, List});
    List->FreeNotification(&lists);
}

void KivUnregisterSharedImageList(TCustomImageList* List) {
    if (!List) return;
    auto& lists = SharedLists();
    lists.Forget(List);
    List->RemoveFreeNotification(&lists);
}

TCustomImageList* KivFindSharedImageList(const String& Name) {
    for (const auto& e : SharedLists().Entries)
        if (SameText(e.Name, Name)) return e.List;
    // Null when no list has the name, which the reader in DefineProperties relies on.
    return nullptr;
}

String KivSharedImageListName(const TCustomImageList* List) {
    if (!List) return String();
    for (const auto& e : SharedLists().Entries)
        if (e.List == List) return e.Name;
    return String();
}

// ---- TKivBaseControl -----------------------------------------------------------------------------

TKivBaseControl::TKivBaseControl(TComponent* AOwner) : TGraphicControl(AOwner) {}

// The inherited handling runs before the events. Designing is tested here but Enabled in
// DoMouseEnter and DoMouseExit, so an override of those two is also called for a disabled control.
void TKivBaseControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        TGraphicControl::Dispatch(Message);
        if (!Designing()) DoMouseEnter();
        return;
    case CM_MOUSELEAVE:
        TGraphicControl::Dispatch(Message);
        if (!Designing()) DoMouseExit();
        return;
    default:
        TGraphicControl::Dispatch(Message);
    }
}

void TKivBaseControl::DoMouseEnter() {
    if (Enabled() && FOnMouseEnter) FOnMouseEnter(this);
}

void TKivBaseControl::DoMouseExit() {
    // Enabled is read at the moment of leaving: a control disabled while the mouse was over it
    // raises no exit event to match its enter event.
    if (Enabled() && FOnMouseExit) FOnMouseExit(this);
}

void TKivBaseControl::Paint() {
    if (Designing()) DrawDesignFrame();
}

void TKivBaseControl::DrawDesignFrame() {
    TCanvas* canvas = Canvas();
    canvas->Pen()->SetColor(clBlack);
    // GDI draws a dashed pen only at width 1; a wider one comes out solid.
    canvas->Pen()->SetWidth(1);
    canvas->Pen()->SetStyle(psDash);
    canvas->Pen()->SetMode(pmCopy);
    // A clear brush leaves the inside of the rectangle untouched, so only the outline is drawn.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Rectangle(0, 0, Width(), Height());
}

void TKivBaseControl::FillBackground() {
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetStyle(bsSolid);
    canvas->Brush()->SetColor(Color());
    // The pen stays clear after this call; code that draws lines next has to set a style first.
    canvas->Pen()->SetStyle(psClear);
    canvas->FillRect(ClientRect());
}

// ---- TKivBaseGraphicControl: life and updates ------------------------------------------------------

TKivBaseGraphicControl::TKivBaseGraphicControl(TComponent* AOwner) : TKivBaseControl(AOwner) {
    // Matches FTransparent, which starts as true. SetTransparent keeps the flag and the field in
    // step from then on.
    FControlStyle = FControlStyle - csOpaque + csReplicatable;
    FChangeLink = std::make_unique<TChangeLink>();
    FChangeLink->SetOnChange(Bind<&TKivBaseGraphicControl::ImageListChanged>(this));
    FBackFX = std::make_unique<TKivBitmapEffectObject>(nullptr);
    FBackFX->SetOnChange(Bind<&TKivBaseGraphicControl::BackFXChanged>(this));
    // While this constructor runs, virtual calls stop at this class, so a descendant's overrides
    // do not see the initial size being set.
    SetHeight(30);
    SetWidth(30);
}

TKivBaseGraphicControl::~TKivBaseGraphicControl() {
    BeginDestroy();
    // Both handlers are cut before their objects are freed, so neither can call into a control
    // that is being taken apart.
    FChangeLink->SetOnChange(TNotifyEvent());
    FBackFX->SetOnChange(TNotifyEvent());
    FBackFX.reset();
    FChangeLink.reset();
}

void TKivBaseGraphicControl::EndUpdate(bool repaint) {
    --FUpdateCount;
    // Only the call that brings the count to 0 has its repaint argument looked at. After two
    // BeginUpdate calls, EndUpdate(true) then EndUpdate(false) repaints nothing.
    if (FUpdateCount == 0 && repaint) SubObjectChanged(nullptr);
}

// The gate that setters, the effect object and the image list go through to repaint. A change
// arriving while it is closed is not remembered: EndUpdate(true) or Loaded has to ask again.
void TKivBaseGraphicControl::SubObjectChanged(TObject*) {
    if (FUpdateCount > 0) return;
    if (ComponentState().ContainsAny(TComponentState{csLoading, csReading, csDestroying})) return;
    RepaintNow();
}

void TKivBaseGraphicControl::RepaintNow() {
    // Without a parent that has a window there is no surface to draw on.
    if (IsUpdating() || !Parent() || !Parent()->HandleAllocated()) return;
    if (FTransparent) {
        Invalidate();
        return;
    }
    // Painting at once goes straight to the parent's window: a hidden control has nothing there.
    if (!IsShowing()) return;
    TCanvas* canvas = Canvas();
    // The canvas stays locked until the scope ends, also when Paint throws.
    TCanvasLockScope locked(*canvas);
    Paint();
}

void TKivBaseGraphicControl::SetTransparent(bool Value) {
    if (Value == FTransparent) return;
    if (Value)
        FControlStyle -= csOpaque;
    else
        FControlStyle += csOpaque;
    FTransparent = Value;
    // The field and the style are set first, because Perform handles the message before it returns
    // and RepaintNow then reads FTransparent.
    Perform(WM_TRANSPARENTCHANGED, 0, 0);
}

void TKivBaseGraphicControl::SetIndex(int Value) {
    if (Value == FIndex) return;
    FIndex = Value;
    SubObjectChanged(nullptr);
}

void TKivBaseGraphicControl::SetListIndex(int Value) {
    if (Value == FListIndex) return;
    FListIndex = Value;
    SubObjectChanged(nullptr);
}

void TKivBaseGraphicControl::BackFXChanged(TObject* Sender) {
    // The effect object cannot hear of its list's destruction itself; the control clears it.
    if (TCustomImageList* list = FBackFX->AlphaBlend()->ImageList()) list->FreeNotification(this);
    SubObjectChanged(Sender);
}

// ---- Theme mode --------------------------------------------------------------------------------------

void TKivBaseGraphicControl::SetThemeMode(TKivThemeMode Value) {
    if (Value == FThemeMode) return;
    FThemeMode = Value;
    // While the application's mode is switched on, the new value is only stored.
    if (!FThemeGlobalMode) ThemeChanged();
}

void TKivBaseGraphicControl::SetThemeGlobalMode(bool Value) {
    if (Value == FThemeGlobalMode) return;
    FThemeGlobalMode = Value;
    Invalidate();
}

void TKivBaseGraphicControl::SetParentThemeMode(bool Value) {
    if (Value == FParentThemeMode) return;
    FParentThemeMode = Value;
    Invalidate();
}

// The parent's mode wins over the application's. When neither governs, Mode is left untouched and
// the result is false; IsThemed relies on that by passing in the control's own mode.
bool TKivBaseGraphicControl::InheritedThemeMode(TKivThemeMode& Mode) const {
    if (FParentThemeMode && Parent()) {
        // Looked up by property name, so the parent can be of any class that publishes ThemeMode.
        const TPropInfo* prop = GetPropInfo(Parent(), "ThemeMode");
        if (prop && prop->IsOrdinal()) {
            std::int64_t value = GetOrdProp(Parent(), *prop);
            // Another class may use the same property name for other values; one out of range
            // falls through to the application's mode. ttmNone is in range, so a parent set to it
            // does govern and the application is not asked.
            if (value >= ttmNone && value <= ttmNative) {
                Mode = static_cast<TKivThemeMode>(value);
                return true;
            }
        }
    }
    if (FThemeGlobalMode) {
        Mode = KivApplication()->ThemeGlobalMode();
        return true;
    }
    return false;
}

bool TKivBaseGraphicControl::IsThemed() const {
    TKivThemeMode mode = FThemeMode;
    InheritedThemeMode(mode);
    return KivThemeServices()->UseTheme(mode) != ttmNone;
}

void TKivBaseGraphicControl::ThemeChanged() {
    // A control that follows its parent's or the application's mode may have been drawn
    // themed whatever its own mode says.
    TKivThemeMode inherited;
    if (FThemeMode != ttmNone || InheritedThemeMode(inherited)) Invalidate();
}

// ---- Messages, bounds, streaming ---------------------------------------------------------------------

void TKivBaseGraphicControl::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_TRANSPARENTCHANGED:
        // SetTransparent sends this message; a hidden control has nothing to redraw.
        if (Visible()) RepaintNow();
        return;
    case WM_THEMEMODECHANGED:
        ThemeChanged();
        return;
    case WM_THEMECHANGED:
        if (!Designing()) ThemeChanged();
        Message.Result = 1;
        return;
    default:
        TKivBaseControl::Dispatch(Message);
    }
}

void TKivBaseGraphicControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    TRect before = BoundsRect();
    TKivBaseControl::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The comparison uses the bounds as they stand after the inherited call, not the arguments, so
    // only what really took effect is reported. Going from (10, 10) sized 30 x 30 to (20, 10)
    // sized 30 x 40 gives one call with both bcPos and bcSize.
    TKivBoundsChangeStates state;
    if (Left() != before.Left || Top() != before.Top) state += bcPos;
    if (Width() != before.Width() || Height() != before.Height()) state += bcSize;
    if (!state.Empty() && !ComponentState().Contains(csLoading)) DoBoundsChange(state);
}

void TKivBaseGraphicControl::DoBoundsChange(TKivBoundsChangeStates State) {
    if (FOnBoundsChange) FOnBoundsChange(this, State);
}

void TKivBaseGraphicControl::Click() {
    TKivBaseControl::Click();
}

void TKivBaseGraphicControl::DefineProperties(TFiler* Filer) {
    TKivBaseControl::DefineProperties(Filer);
    // Empty without a list or with an unshared one, and then "Internal" is not written. When
    // reading, the list must already be registered under that name, otherwise the control's list
    // stays as it is.
    String shared = KivSharedImageListName(FImageList);
    Filer->DefineProperty(
        "Internal",
        [this](TReader& Reader) {
            if (TCustomImageList* list = KivFindSharedImageList(Reader.ReadString())) SetImageList(list);
        },
        [shared](TWriter& Writer) { Writer.WriteString(shared); }, !shared.empty());
    // Written by older versions: whether the control drew with the platform's themes.
    Filer->DefineProperty(
        "CtlXP",
        [this](TReader& Reader) {
            bool themed = Reader.ReadBoolean();
            // True selects ttmPlatform. False resets only a control that is at ttmPlatform, so
            // ttmNative survives it. With no writer, the entry is read but never stored again.
            if (themed != (FThemeMode == ttmPlatform)) SetThemeMode(themed ? ttmPlatform : ttmNone);
        },
        nullptr, false);
}

void TKivBaseGraphicControl::Loaded() {
    TKivBaseControl::Loaded();
    // The list was set while the control was loading, when SubObjectChanged does nothing, so the
    // repaint is asked for here, after the inherited call has ended the loading state.
    if (FImageList && !KivSharedImageListName(FImageList).empty()) SubObjectChanged(nullptr);
}

// ---- Image lists -------------------------------------------------------------------------------------

void TKivBaseGraphicControl::Notification(TComponent* AComponent, TOperation Operation) {
    TKivBaseControl::Notification(AComponent, Operation);
    if (Operation != opRemove || !TryAs<TCustomImageList>(AComponent)) return;
    if (AComponent == FImageList) SetImageList(nullptr);
    // The destructor frees FBackFX, so the state is tested before the pointer is followed.
    if (!ComponentState().Contains(csDestroying) && FBackFX->AlphaBlend()->ImageList() == AComponent)
        FBackFX->AlphaBlend()->SetImageList(nullptr);
}

void TKivBaseGraphicControl::SetImageList(TCustomImageList* Value) {
    if (Value == FImageList) return;
    if (FImageList) {
        // A list is tied in two ways: the change link reports new images, the free notification
        // reports its end. If the effect object uses the same list, only the link is taken away
        // here.
        FImageList->UnRegisterChanges(FChangeLink.get());
        // The effect object's reference may still need the notification.
        if (FBackFX->AlphaBlend()->ImageList() != FImageList) FImageList->RemoveFreeNotification(this);
    }
    FImageList = Value;
    if (FImageList) {
        FImageList->RegisterChanges(FChangeLink.get());
        FImageList->FreeNotification(this);
    }
    ImageListChanged(nullptr);
}

void TKivBaseGraphicControl::ImageListChanged(TObject* Sender) {
    SubObjectChanged(Sender);
}

// ---- Background ----------------------------------------------------------------------------------------

IKivBackground* TKivBaseGraphicControl::BackgroundProvider(bool& ParentIsForm) const {
    ParentIsForm = false;
    TWinControl* parent = Parent();
    if (!parent) return nullptr;
    if (auto* form = TryAs<TCustomForm>(parent)) {
        ParentIsForm = true;
        for (int i = 0; i < form->ComponentCount(); ++i) {
            TComponent* c = form->Components(i);
            // Controls are skipped because every TKivBaseGraphicControl is itself an
            // IKivBackground: the search could otherwise return a sibling or this very control.
            if (TryAs<TControl>(c)) continue;
            if (auto* provider = dynamic_cast<IKivBackground*>(c)) return provider;
        }
        return nullptr;
    }
    return dynamic_cast<IKivBackground*>(parent);
}

TBitmap* TKivBaseGraphicControl::BackBitmap() {
    bool form;
    IKivBackground* provider = BackgroundProvider(form);
    return provider ? provider->BackBitmap() : nullptr;
}

bool TKivBaseGraphicControl::BackBitmapCheck() {
    bool form;
    IKivBackground* provider = BackgroundProvider(form);
    if (!provider) return false;
    if (form) return provider->BackBitmapCheck();
    // A parent control counts only while this control is transparent; a form's component, above,
    // decides alone.
    return isTransparentSet() && provider->BackBitmapCheck();
}

TPoint TKivBaseGraphicControl::BackMapPoint(const TPoint& aValue) {
    if (!BackBitmapCheck()) return aValue;
    bool form;
    IKivBackground* provider = BackgroundProvider(form);
    // A form's provider works in the form's coordinates: for a control at (40, 20), point (5, 5)
    // becomes (45, 25).
    if (form) return TPoint{Left() + aValue.X, Top() + aValue.Y};
    // The parent maps the control's corner and the point is added. If it maps (40, 20) to (140,
    // 70), point (5, 5) becomes (145, 75). The provider is not null here, since BackBitmapCheck
    // has just found it.
    return provider->BackMapPoint(TPoint{Left(), Top()}) + aValue;
}

bool TKivBaseGraphicControl::BackDrawArea(TCanvas* Canvas, const TRect& dest, const TPoint& src,
                                          std::uint16_t) {
    if (TBitmap* back = BackBitmap()) {
        TPoint at = BackMapPoint(src);
        // The source takes its size from dest, so nothing is scaled. On a form, a 50 x 20 dest
        // with src (0, 0) and the control at (40, 20) reads from (40, 20) to (90, 40).
        Canvas->CopyRect(dest, back->Canvas(), Bounds(at.X, at.Y, dest.Width(), dest.Height()));
    }
    return true;
}

void TKivBaseGraphicControl::BackUpdate() {
    if (!Visible()) return;
    if (!ComponentState().Contains(csLoading) && UsesParentBackground()) SubObjectChanged(nullptr);
    FBackFX->DestroyBuffer();
}

bool TKivBaseGraphicControl::UsesParentBackground() {
    // FTransparent is tested here as well because BackBitmapCheck does not look at it when the
    // parent is a form.
    return FTransparent && BackBitmapCheck();
}

} // namespace kiv
