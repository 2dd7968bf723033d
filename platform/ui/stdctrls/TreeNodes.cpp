// SPDX-License-Identifier: MIT
// The nodes of a tree view and the list that owns them, with the list's stored form.
//
// Map: node - node list.
#include "platform/ui/stdctrls/ComTreeView.h"

#include <algorithm>

namespace vcl {

// ---- Node ---------------------------------------------------------------------------------------

VCL_CLASS_IMPL(TTreeNode) {}

TTreeNode::TTreeNode(TTreeNodes* AOwner) : FOwner(AOwner) {}

// Frees the branch without telling the view or leaving the parent's list. TTreeNodes::Delete does
// both first, so nodes in use are removed through it and not with a plain delete.
TTreeNode::~TTreeNode() {
    for (TTreeNode* c : FChildren)
        delete c;
}

// Takes over the node's own values; its children, parent and expanded state stay as they were.
// FData is copied as a pointer, so both nodes then refer to the same data.
void TTreeNode::Assign(TPersistent* Source) {
    if (auto* n = TryAs<TTreeNode>(Source)) {
        SetText(n->FText);
        FImageIndex = n->FImageIndex;
        FSelectedIndex = n->FSelectedIndex;
        FStateIndex = n->FStateIndex;
        FOverlayIndex = n->FOverlayIndex;
        FData = n->FData;
        SetHasChildren(n->FHasChildren);
        return;
    }
    TPersistent::Assign(Source);
}

TCustomTreeView* TTreeNode::TreeView() const {
    return FOwner ? FOwner->Owner() : nullptr;
}

TTreeNode* TTreeNode::Item(int Index) const {
    if (Index < 0 || Index >= Count()) throw EListError(Format(msg::SListIndexError, {Index}));
    return FChildren[static_cast<std::size_t>(Index)];
}

int TTreeNode::Index() const {
    const auto& list = FParent ? FParent->FChildren : FOwner->FRoots;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

int TTreeNode::Level() const {
    int level = 0;
    for (TTreeNode* p = FParent; p; p = p->FParent)
        ++level;
    return level;
}

// Counts in GetNext() order, collapsed branches included. For roots A and D, where A has children
// B and C, D gets 3.
int TTreeNode::AbsoluteIndex() const {
    int i = 0;
    for (TTreeNode* n = FOwner->GetFirstNode(); n; n = n->GetNext(), ++i)
        if (n == this) return i;
    return -1;
}

void TTreeNode::SetHasChildren(bool Value) {
    if (FHasChildren == Value) return;
    FHasChildren = Value;
    if (TCustomTreeView* tv = TreeView()) tv->NodeChanged(this);
}

void TTreeNode::SetText(const String& Value) {
    if (FText == Value) return;
    FText = Value;
    if (TCustomTreeView* tv = TreeView()) tv->NodeChanged(this);
}

void TTreeNode::SetImageIndex(int Value) {
    if (FImageIndex == Value) return;
    FImageIndex = Value;
    if (TCustomTreeView* tv = TreeView()) tv->NodeChanged(this);
}

void TTreeNode::SetSelectedIndex(int Value) {
    if (FSelectedIndex == Value) return;
    FSelectedIndex = Value;
    if (TCustomTreeView* tv = TreeView()) tv->NodeChanged(this);
}

void TTreeNode::SetStateIndex(int Value) {
    if (FStateIndex == Value) return;
    FStateIndex = Value;
    if (TCustomTreeView* tv = TreeView()) tv->NodeChanged(this);
}

void TTreeNode::SetExpanded(bool Value) {
    if (Value)
        Expand(false);
    else
        Collapse(false);
}

void TTreeNode::Expand(bool Recurse) {
    TCustomTreeView* tv = TreeView();
    // The view is asked last, so CanExpand runs just when the node would really open. Without a
    // view the node opens unasked.
    if (HasChildren() && !FExpanded && (!tv || tv->CanExpand(this))) {
        FExpanded = true;
        if (tv) {
            tv->StructureChanged();
            tv->Expand(this);
        }
    }
    // Goes down even if this node was open already or the view refused it. The size is read anew
    // for each step because expanding can run handlers that add or remove nodes, which would break
    // an iterator.
    if (Recurse)
        for (std::size_t i = 0; i < FChildren.size(); ++i)
            FChildren[i]->Expand(true);
}

void TTreeNode::Collapse(bool Recurse) {
    TCustomTreeView* tv = TreeView();
    if (FExpanded && (!tv || tv->CanCollapse(this))) {
        FExpanded = false;
        if (tv) {
            // A selection inside the branch moves up to the collapsed node.
            if (tv->FSelected && tv->FSelected->HasAsParent(this)) tv->SetSelected(this);
            tv->StructureChanged();
            tv->Collapse(this);
        }
    }
    if (Recurse)
        for (std::size_t i = 0; i < FChildren.size(); ++i)
            FChildren[i]->Collapse(true);
}

bool TTreeNode::Selected() const {
    TCustomTreeView* tv = TreeView();
    return tv && tv->Selected() == this;
}

// The selection belongs to the view, not to the node. False clears it just when this node holds
// it, so another node's selection is left alone.
void TTreeNode::SetSelected(bool Value) {
    TCustomTreeView* tv = TreeView();
    if (!tv) return;
    if (Value)
        tv->SetSelected(this);
    else if (tv->Selected() == this)
        tv->SetSelected(nullptr);
}

bool TTreeNode::IsVisible() const {
    for (TTreeNode* p = FParent; p; p = p->FParent)
        if (!p->FExpanded) return false;
    return true;
}

void TTreeNode::MakeVisible() {
    for (TTreeNode* p = FParent; p; p = p->FParent)
        p->Expand(false);
    if (TCustomTreeView* tv = TreeView()) tv->MakeRowVisible(tv->RowOf(this));
}

TRect TTreeNode::DisplayRect(bool TextOnly) const {
    TCustomTreeView* tv = TreeView();
    if (!tv) return {};
    int row = tv->RowOf(this);
    if (row < 0) return {};
    auto layout = tv->Layout(row);
    return TextOnly ? layout.Label : layout.Row;
}

TTreeNode* TTreeNode::GetNextSibling() const {
    const auto& list = FParent ? FParent->FChildren : FOwner->FRoots;
    auto it = std::find(list.begin(), list.end(), this);
    return it != list.end() && it + 1 != list.end() ? *(it + 1) : nullptr;
}

TTreeNode* TTreeNode::GetPrevSibling() const {
    const auto& list = FParent ? FParent->FChildren : FOwner->FRoots;
    auto it = std::find(list.begin(), list.end(), this);
    return it != list.end() && it != list.begin() ? *(it - 1) : nullptr;
}

// Depth-first order: the first child, else the next sibling of the node or of its nearest ancestor
// that has one. With A holding B and D, and B holding C, the step from C climbs to B and gives D.
TTreeNode* TTreeNode::GetNext() const {
    if (!FChildren.empty()) return FChildren.front();
    for (const TTreeNode* n = this; n; n = n->FParent)
        if (TTreeNode* s = n->GetNextSibling()) return s;
    return nullptr;
}

// The reverse of GetNext(): the last, deepest node under the previous sibling, or the parent when
// there is none. With A holding B and D, and B holding C, D gives C and B gives A.
TTreeNode* TTreeNode::GetPrev() const {
    TTreeNode* prev = GetPrevSibling();
    if (!prev) return FParent;
    while (!prev->FChildren.empty())
        prev = prev->FChildren.back();
    return prev;
}

// Works as GetNext() but enters a node's children just when it is expanded. It does not test the
// ancestors, so the start has to be a visible node for the result to be one.
TTreeNode* TTreeNode::GetNextVisible() const {
    if (FExpanded && !FChildren.empty()) return FChildren.front();
    for (const TTreeNode* n = this; n; n = n->FParent)
        if (TTreeNode* s = n->GetNextSibling()) return s;
    return nullptr;
}

TTreeNode* TTreeNode::GetPrevVisible() const {
    TTreeNode* prev = GetPrevSibling();
    if (!prev) return FParent;
    while (prev->FExpanded && !prev->FChildren.empty())
        prev = prev->FChildren.back();
    return prev;
}

bool TTreeNode::HasAsParent(const TTreeNode* Value) const {
    for (TTreeNode* p = FParent; p; p = p->FParent)
        if (p == Value) return true;
    return false;
}

void TTreeNode::Delete() {
    FOwner->Delete(this);
}

void TTreeNode::DeleteChildren() {
    while (!FChildren.empty())
        FOwner->Delete(FChildren.back());
}

// ---- Node list ----------------------------------------------------------------------------------

VCL_CLASS_IMPL(TTreeNodes) {}

TTreeNodes::TTreeNodes(TCustomTreeView* AOwner) : FOwner(AOwner) {}

TTreeNodes::~TTreeNodes() {
    for (TTreeNode* n : FRoots)
        delete n;
}

int TTreeNodes::Count() const {
    int n = 0;
    for (TTreeNode* node = GetFirstNode(); node; node = node->GetNext())
        ++n;
    return n;
}

// Walks the tree from the start at each call, so a loop over Item(0) to Item(Count() - 1) takes at
// least quadratic time; stepping with GetNext() avoids that.
TTreeNode* TTreeNodes::Item(int Index) const {
    int i = 0;
    if (Index >= 0)
        for (TTreeNode* node = GetFirstNode(); node; node = node->GetNext(), ++i)
            if (i == Index) return node;
    throw EListError(Format(msg::SListIndexError, {Index}));
}

// The adding methods all end here. The fields are set directly, as the node is not yet in a list.
// A null Parent makes a root, and Index is clamped, so a too large one appends.
TTreeNode* TTreeNodes::InsertNode(TTreeNode* Parent, int Index, const String& S, void* Ptr) {
    auto* node = new TTreeNode(this);
    node->FText = S;
    node->FData = Ptr;
    node->FParent = Parent;
    auto& list = SiblingsOf(Parent);
    Index = std::clamp(Index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + Index, node);
    Changed();
    return node;
}

TTreeNode* TTreeNodes::Add(TTreeNode* Sibling, const String& S) {
    return AddObject(Sibling, S, nullptr);
}

TTreeNode* TTreeNodes::AddObject(TTreeNode* Sibling, const String& S, void* Ptr) {
    // Sibling just names the level: the new node goes to the end of that list, not next to
    // Sibling.
    TTreeNode* parent = Sibling ? Sibling->FParent : nullptr;
    return InsertNode(parent, static_cast<int>(SiblingsOf(parent).size()), S, Ptr);
}

TTreeNode* TTreeNodes::AddFirst(TTreeNode* Sibling, const String& S) {
    return InsertNode(Sibling ? Sibling->FParent : nullptr, 0, S, nullptr);
}

TTreeNode* TTreeNodes::AddChild(TTreeNode* Parent, const String& S) {
    return AddChildObject(Parent, S, nullptr);
}

TTreeNode* TTreeNodes::AddChildObject(TTreeNode* Parent, const String& S, void* Ptr) {
    return InsertNode(Parent, static_cast<int>(SiblingsOf(Parent).size()), S, Ptr);
}

TTreeNode* TTreeNodes::AddChildFirst(TTreeNode* Parent, const String& S) {
    return InsertNode(Parent, 0, S, nullptr);
}

TTreeNode* TTreeNodes::Insert(TTreeNode* Sibling, const String& S) {
    if (!Sibling) return Add(nullptr, S);
    return InsertNode(Sibling->FParent, Sibling->Index(), S, nullptr);
}

void TTreeNodes::Delete(TTreeNode* Node) {
    if (!Node || Node->FDeleting) return;
    // Set first so that a second Delete for the same node, coming from code run by NodeRemoving,
    // returns at once and the node is not freed twice.
    Node->FDeleting = true;
    // Children go before their parent and from the last to the first: for A with B and C,
    // NodeRemoving reports C, B, A.
    while (!Node->FChildren.empty())
        Delete(Node->FChildren.back());
    // Called while the node is still linked, so that the view can reach its parent and siblings.
    if (FOwner) FOwner->NodeRemoving(Node);
    auto& list = SiblingsOf(Node->FParent);
    list.erase(std::remove(list.begin(), list.end(), Node), list.end());
    delete Node;
    Changed();
}

void TTreeNodes::Clear() {
    BeginUpdate();
    while (!FRoots.empty())
        Delete(FRoots.back());
    EndUpdate();
}

void TTreeNodes::BeginUpdate() {
    ++FUpdateCount;
}

void TTreeNodes::EndUpdate() {
    // Nested pairs add up: when Assign calls Clear, the count goes 1, 2, 1, 0 and the view hears
    // of it once. An EndUpdate without its BeginUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TTreeNodes::Changed() {
    if (FUpdateCount == 0 && FOwner) FOwner->StructureChanged();
}

void TTreeNodes::Assign(TPersistent* Source) {
    auto* source = TryAs<TTreeNodes>(Source);
    if (!source) {
        TPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    Clear();
    // Copies a branch under Parent.
    auto copy = [&](auto& self, TTreeNode* Parent, const std::vector<TTreeNode*>& from) -> void {
        for (TTreeNode* n : from) {
            TTreeNode* made = AddChild(Parent, n->Text());
            made->Assign(n);
            self(self, made, n->FChildren);
        }
    };
    copy(copy, nullptr, source->FRoots);
    EndUpdate();
}

// The stored form: the root count, then each node depth first as ImageIndex,
// SelectedIndex, StateIndex, OverlayIndex, its child count and its UTF-8 text with its
// byte length, all little-endian 32-bit integers.
void TTreeNodes::WriteData(TBytes& Data) const {
    auto put = [&](std::int32_t v) {
        // Shifting an unsigned value gives the same bytes on machines of either byte order: 258
        // becomes 02 01 00 00, and -1 becomes FF FF FF FF.
        for (int i = 0; i < 4; ++i)
            Data.push_back(static_cast<std::uint8_t>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
    };
    auto node = [&](auto& self, const TTreeNode* n) -> void {
        put(n->FImageIndex);
        put(n->FSelectedIndex);
        put(n->FStateIndex);
        put(n->FOverlayIndex);
        put(static_cast<std::int32_t>(n->FChildren.size()));
        put(static_cast<std::int32_t>(n->FText.size()));
        Data.insert(Data.end(), n->FText.begin(), n->FText.end());
        for (const TTreeNode* c : n->FChildren)
            self(self, c);
    };
    // A single root with the text "Abc" takes 31 bytes: 4 for this count, 24 for its six integers
    // and 3 for the text. FData and the expanded state are not stored.
    put(static_cast<std::int32_t>(FRoots.size()));
    for (const TTreeNode* n : FRoots)
        node(node, n);
}

void TTreeNodes::ReadData(const TBytes& Data) {
    std::size_t pos = 0;
    auto get = [&]() -> std::int32_t {
        if (pos + 4 > Data.size()) throw EReadError("Tree view node data is cut off");
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(Data[pos + i]) << (8 * i);
        pos += 4;
        return static_cast<std::int32_t>(v);
    };
    BeginUpdate();
    Clear();
    auto node = [&](auto& self, TTreeNode* parent) -> void {
        // Initializers in one declaration run from left to right, so the reads keep WriteData's
        // order. As arguments of one function call they would have no set order.
        std::int32_t image = get(), selected = get(), state = get(), overlay = get(), children = get(),
                     length = get();
        // The negative test comes first: cast to size_t, a negative length would turn into a huge
        // one.
        if (length < 0 || pos + static_cast<std::size_t>(length) > Data.size() || children < 0)
            throw EReadError("Tree view node data is cut off");
        TTreeNode* n = AddChild(parent, String(reinterpret_cast<const char*>(Data.data() + pos),
                                               static_cast<std::size_t>(length)));
        pos += static_cast<std::size_t>(length);
        n->FImageIndex = image;
        n->FSelectedIndex = selected;
        n->FStateIndex = state;
        n->FOverlayIndex = overlay;
        for (std::int32_t i = 0; i < children; ++i)
            self(self, n);
    };
    try {
        for (std::int32_t i = 0, roots = get(); i < roots; ++i)
            node(node, nullptr);
    } catch (...) {
        // A failed read leaves an empty tree, not half of the stored one; the old nodes are gone
        // already. EndUpdate has to run before the rethrow, or the count would stay raised and
        // Changed() would go silent.
        Clear();
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TTreeNodes::DefineProperties(TFiler* Filer) {
    TPersistent::DefineProperties(Filer);
    // The last argument keeps an empty tree from being written.
    Filer->DefineBinaryProperty(
        "NodeData", [this](const TBytes& d) { ReadData(d); }, [this](TBytes& d) { WriteData(d); },
        !FRoots.empty());
}

} // namespace vcl
