// SPDX-License-Identifier: MIT
// Map: shortcuts - menu items - menus. The popup menu and its windows are in PopupMenu.cpp.
#include "platform/ui/stdctrls/Menus.h"

#include <algorithm>

namespace vcl {

// ---- Shortcuts ----------------------------------------------------------------------------------

namespace {

// Packs a key and its modifiers into one word, converts that word to text and back, keeps the tree
// of menu items, and finds the item a key press should run. A menu hangs its items under an
// internal root item, the one item that points back to the menu, so an item reaches its menu by
// climbing to the root. Child lists and parent pointers change together, and an item must leave
// one parent before it enters another. A key press is packed, looked up through the tree and ends
// in the item's Click.
struct TKeyName {
    WORD Key;
    const char* Name;
};
// The names the platform's menus show for keys that are not letters or digits.
constexpr TKeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},  {VK_TAB, "Tab"},     {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
    {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},   {VK_END, "End"},      {VK_HOME, "Home"},  {VK_LEFT, "Left"},
    {VK_UP, "Up"},      {VK_RIGHT, "Right"}, {VK_DOWN, "Down"},    {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

String KeyName(WORD key) {
    // Virtual key codes of digits and letters equal their ASCII codes, so the code itself is the
    // name.
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return String(1, static_cast<char>(key));
    // VK_F1 + 4 gives "F5"; the range ends at F24.
    if (key >= VK_F1 && key < VK_F1 + 24) return "F" + std::to_string(key - VK_F1 + 1);
    for (const TKeyName& k : kKeyNames)
        if (k.Key == key) return k.Name;
    // An empty name marks a key without text, and both text conversions rely on it.
    return {};
}

} // namespace

TShortCut ShortCut(WORD Key, TShiftState Shift) {
    // Bits above the low byte would mix with the modifier flags, so such a key gives no shortcut.
    // Ctrl with 'S' gives 0x53 | 0x4000 = 0x4053.
    if (Key & 0xFF00) return 0;
    TShortCut s = Key;
    if (Shift.Contains(ssShift)) s |= scShift;
    if (Shift.Contains(ssCtrl)) s |= scCtrl;
    if (Shift.Contains(ssAlt)) s |= scAlt;
    return s;
}

void ShortCutToKey(TShortCut ShortCut, WORD& Key, TShiftState& Shift) {
    Key = ShortCut & 0xFF;
    Shift = {};
    if (ShortCut & scShift) Shift += ssShift;
    if (ShortCut & scCtrl) Shift += ssCtrl;
    if (ShortCut & scAlt) Shift += ssAlt;
}

String ShortCutToText(TShortCut ShortCut) {
    String name = KeyName(ShortCut & 0xFF);
    // Modifiers without a nameable key give no text at all, not a dangling "Ctrl+".
    if (name.empty()) return {};
    String prefix;
    if (ShortCut & scShift) prefix += "Shift+";
    if (ShortCut & scCtrl) prefix += "Ctrl+";
    if (ShortCut & scAlt) prefix += "Alt+";
    return prefix + name;
}

TShortCut TextToShortCut(std::string_view Text) {
    TShortCut mods = 0;
    for (;;) {
        auto take = [&](std::string_view p, TShortCut bit) {
            // The strict size test leaves at least one character for the key: "Ctrl+" alone is not
            // stripped, matches no key name and gives 0.
            if (Text.size() > p.size() && CompareText(String(Text.substr(0, p.size())), String(p)) == 0) {
                Text.remove_prefix(p.size());
                mods |= bit;
                return true;
            }
            return false;
        };
        if (!take("Shift+", scShift) && !take("Ctrl+", scCtrl) && !take("Alt+", scAlt)) break;
    }
    // Searching KeyName's own output keeps the two directions in step. "Ctrl+Alt+Del" leaves
    // "Del", found at 0x2E, and gives 0xC02E.
    for (int key = 1; key < 256; ++key) {
        String name = KeyName(static_cast<WORD>(key));
        if (!name.empty() && CompareText(name, String(Text)) == 0) return static_cast<TShortCut>(key | mods);
    }
    return 0;
}

// ---- Menu items ---------------------------------------------------------------------------------

VCL_CLASS_IMPL(TMenuItem) {
    // The defaults declared here equal the initial values of the fields in the header; change both
    // together.
    c.Boolean("AutoCheck", &TMenuItem::AutoCheck, &TMenuItem::SetAutoCheck).Default(false);
    c.Str("Caption", &TMenuItem::Caption, &TMenuItem::SetCaption);
    c.Boolean("Checked", &TMenuItem::Checked, &TMenuItem::SetChecked).Default(false);
    c.Boolean("Default", &TMenuItem::Default, &TMenuItem::SetDefault).Default(false);
    c.Boolean("Enabled", &TMenuItem::Enabled, &TMenuItem::SetEnabled).Default(true);
    c.Integer("GroupIndex", &TMenuItem::GroupIndex, &TMenuItem::SetGroupIndex).Default(0);
    c.Str("Hint", &TMenuItem::Hint, &TMenuItem::SetHint);
    c.Integer("ImageIndex", &TMenuItem::ImageIndex, &TMenuItem::SetImageIndex).Default(-1);
    c.Boolean("RadioItem", &TMenuItem::RadioItem, &TMenuItem::SetRadioItem).Default(false);
    c.Integer("ShortCut", &TMenuItem::ShortCut, &TMenuItem::SetShortCut).Default(0);
    c.Boolean("Visible", &TMenuItem::Visible, &TMenuItem::SetVisible).Default(true);
    c.Event("OnClick", &TMenuItem::OnClick, &TMenuItem::SetOnClick);
}

TMenuItem::TMenuItem(TComponent* AOwner) : TComponent(AOwner) {}

// Cuts the links to children and parent without freeing anything; freeing sub-items is
// BeforeDestruction's work.
TMenuItem::~TMenuItem() {
    BeginDestroy();
    for (TMenuItem* item : FItems)
        item->FParent = nullptr;
    if (FParent)
        FParent->FItems.erase(std::remove(FParent->FItems.begin(), FParent->FItems.end(), this),
                              FParent->FItems.end());
}

void TMenuItem::BeforeDestruction() {
    // Sub-items nobody owns go with their parent.
    while (!FItems.empty()) {
        TMenuItem* child = FItems.back();
        FItems.pop_back();
        // Detached before Free, so the child's own BeforeDestruction does not reach back into this
        // list.
        child->FParent = nullptr;
        if (!child->Owner()) child->Free();
    }
    if (FParent) FParent->Remove(this);
    TComponent::BeforeDestruction();
}

TMenuItem* TMenuItem::Items(int Index) const {
    if (Index < 0 || Index >= Count()) throw EMenuError(msg::SMenuIndexError);
    return FItems[static_cast<std::size_t>(Index)];
}

void TMenuItem::Add(TMenuItem* Item) {
    Insert(Count(), Item);
}

void TMenuItem::Insert(int Index, TMenuItem* Item) {
    if (!Item) return;
    if (Item->FParent) throw EMenuError(msg::SMenuReinserted);
    // Count() itself is a valid index and appends, which is how Add works.
    if (Index < 0 || Index > Count()) throw EMenuError(msg::SMenuIndexError);
    FItems.insert(FItems.begin() + Index, Item);
    Item->FParent = this;
}

// Only detaches: the caller still has the item. Items() throws on a bad index before anything
// changes.
void TMenuItem::Delete(int Index) {
    TMenuItem* item = Items(Index);
    FItems.erase(FItems.begin() + Index);
    item->FParent = nullptr;
}

void TMenuItem::Remove(TMenuItem* Item) {
    int i = IndexOf(Item);
    if (i >= 0) Delete(i);
}

// Unlike Delete this frees the items, and unlike BeforeDestruction it does so whether or not they
// have an owner.
void TMenuItem::Clear() {
    while (!FItems.empty()) {
        TMenuItem* item = FItems.back();
        FItems.pop_back();
        item->FParent = nullptr;
        item->Free();
    }
}

int TMenuItem::IndexOf(const TMenuItem* Item) const {
    auto it = std::find(FItems.begin(), FItems.end(), Item);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

// Null for an item whose tree hangs under no menu.
TMenu* TMenuItem::GetParentMenu() const {
    const TMenuItem* root = this;
    while (root->FParent)
        root = root->FParent;
    return root->FMenu;
}

void TMenuItem::SetCaption(const String& Value) {
    FCaption = Value;
}

void TMenuItem::SetChecked(bool Value) {
    if (FChecked == Value) return;
    FChecked = Value;
    // Only checking affects the siblings; unchecking a radio item can leave its group with none
    // checked.
    if (Value && FRadioItem && FParent)
        for (TMenuItem* sibling : FParent->FItems)
            if (sibling != this && sibling->FRadioItem && sibling->FGroupIndex == FGroupIndex)
                sibling->FChecked = false;
}

void TMenuItem::SetRadioItem(bool Value) {
    if (FRadioItem == Value) return;
    FRadioItem = Value;
    if (Value && FChecked) {
        // SetChecked returns early when the value is unchanged, so the flag is dropped first to
        // make it uncheck the siblings.
        FChecked = false;
        SetChecked(true);
    }
}

void TMenuItem::SetGroupIndex(int Value) {
    FGroupIndex = Value < 0 ? 0 : Value;
}

void TMenuItem::Click() {
    // Toggled before the handler runs, so OnClick sees the new state.
    if (FAutoCheck) SetChecked(!FChecked);
    if (FOnClick) FOnClick(this);
}

TComponent* TMenuItem::GetParentComponent() const {
    // The root item is internal, so top-level items name the menu as their parent instead.
    if (FParent && FParent->FMenu) return FParent->FMenu;
    return FParent;
}

void TMenuItem::SetParentComponent(TComponent* Value) {
    // Insert throws for an item that still has a parent, so the old link goes first. A Value that
    // is neither item nor menu leaves the item detached.
    if (FParent) FParent->Remove(this);
    if (auto* item = TryAs<TMenuItem>(Value))
        item->Add(this);
    else if (auto* menu = TryAs<TMenu>(Value))
        menu->Items()->Add(this);
}

void TMenuItem::GetChildren(const TGetChildProc& proc, TComponent* Root) {
    for (TMenuItem* item : FItems)
        if (item->Owner() == Root) proc(item);
}

// ---- Menus --------------------------------------------------------------------------------------

VCL_CLASS_IMPL(TMenu) {
    c.Component("Images", &TMenu::Images, &TMenu::SetImages);
}

TMenu::TMenu(TComponent* AOwner) : TComponent(AOwner) {
    // The root has no owner, so the destructor must free it.
    FItems = new TMenuItem(nullptr);
    FItems->FMenu = this;
}

TMenu::~TMenu() {
    BeginDestroy();
    FItems->FMenu = nullptr;
    FItems->Free();
}

void TMenu::SetImages(TCustomImageList* Value) {
    if (FImages == Value) return;
    // Free notifications follow the current list, so Notification can clear the pointer when that
    // list is destroyed.
    if (FImages) FImages->RemoveFreeNotification(this);
    FImages = Value;
    if (Value) Value->FreeNotification(this);
}

void TMenu::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TMenu::GetChildren(const TGetChildProc& proc, TComponent* Root) {
    FItems->GetChildren(proc, Root);
}

TMenuItem* TMenu::FindItemByShortCut(TShortCut ShortCut) const {
    // Zero means no shortcut and would otherwise match the first item without one.
    if (!ShortCut) return nullptr;
    auto find = [&](auto& self, const TMenuItem* parent) -> TMenuItem* {
        for (int i = 0; i < parent->Count(); ++i) {
            TMenuItem* item = parent->Items(i);
            // Skipping the item skips its whole subtree: nothing under a hidden or disabled
            // submenu answers to its shortcut.
            if (!item->Visible() || !item->Enabled()) continue;
            if (item->ShortCut() == ShortCut) return item;
            if (TMenuItem* deeper = self(self, item)) return deeper;
        }
        return nullptr;
    };
    return find(find, FItems);
}

bool TMenu::IsShortCut(WORD Key, TShiftState Shift) {
    TMenuItem* item = FindItemByShortCut(vcl::ShortCut(Key, Shift));
    // An item with children only opens a submenu, so its shortcut runs nothing and the key counts
    // as unhandled.
    if (!item || item->Count() > 0) return false;
    item->Click();
    return true;
}

} // namespace vcl
