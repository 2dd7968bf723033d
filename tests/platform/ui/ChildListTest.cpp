// SPDX-License-Identifier: MIT
// The children of a parent in order: TChildList against a plain vector, and the orders
// a parent keeps (painting and hit testing, window stacking, tab order, alignment) while
// children come, go and change places.
#include "TestControls.h"

#include "platform/ui/controls/ChildList.h"

#include <array>
#include <functional>
#include <memory>
#include <random>

namespace vcl::test {
namespace {

// ---- TChildList ---------------------------------------------------------------------------------

struct TItem {
    int Slot = -1;
    int Id = 0;
};
using TItems = TChildList<TItem, &TItem::Slot>;

// What differs between the list and the reference, or "" when they agree.
std::string Disagreement(const TItems& list, const std::vector<TItem*>& ref,
                         const std::vector<std::unique_ptr<TItem>>& pool, const std::vector<bool>& member) {
    if (list.Count() != static_cast<int>(ref.size()))
        return "count " + std::to_string(list.Count()) + " instead of " + std::to_string(ref.size());
    for (int i = 0; i < list.Count(); ++i) {
        if (list[i] != ref[static_cast<std::size_t>(i)]) return "item at " + std::to_string(i);
        if (list.IndexOf(ref[static_cast<std::size_t>(i)]) != i)
            return "position of item " + std::to_string(i);
    }
    if (std::vector<TItem*>(list.begin(), list.end()) != ref) return "forward walk";
    if (std::vector<TItem*>(list.rbegin(), list.rend()) != std::vector<TItem*>(ref.rbegin(), ref.rend()))
        return "backward walk";
    for (const auto& item : pool) {
        bool in = member[static_cast<std::size_t>(item->Id)];
        if (list.Contains(item.get()) != in) return "membership of id " + std::to_string(item->Id);
        if (in && *list.Find(item.get()) != item.get()) return "Find of id " + std::to_string(item->Id);
        if (!in &&
            (item->Slot != -1 || list.IndexOf(item.get()) != -1 || list.Find(item.get()) != list.end()))
            return "stranger id " + std::to_string(item->Id) + " still placed";
    }
    return "";
}

TEST(ChildListTest, AgreesWithAPlainVectorUnderRandomEdits) {
    enum { Add, RemoveAny, RemoveFirst, RemoveLast, InsertAny, MoveToEnd };
    // Weights of the operations above; each mix drives the list through another shape
    // of holes (none, at the front, in the middle, at the end).
    struct Mix {
        const char* Name;
        std::array<int, 6> Weights;
    } mixes[] = {
        {"growing", {6, 1, 1, 1, 1, 1}},
        {"first in, first out", {3, 0, 3, 0, 0, 1}},
        {"holes in the middle", {3, 3, 0, 0, 0, 2}},
        {"shrinking from the end", {2, 0, 0, 3, 1, 0}},
        {"everything", {3, 2, 1, 1, 1, 1}},
    };
    for (const Mix& mix : mixes) {
        std::mt19937 rng(20240611);
        std::vector<std::unique_ptr<TItem>> pool;
        for (int i = 0; i < 100; ++i)
            pool.push_back(std::make_unique<TItem>(TItem{-1, i}));
        std::vector<bool> member(pool.size());
        TItems list;
        std::vector<TItem*> ref;
        std::discrete_distribution<int> pick(mix.Weights.begin(), mix.Weights.end());
        auto any = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
        for (int step = 0; step < 1000; ++step) {
            int op = pick(rng);
            bool full = ref.size() == pool.size();
            if (ref.empty())
                op = Add;
            else if (full && (op == Add || op == InsertAny))
                op = RemoveAny;
            if (op == Add || op == InsertAny) {
                TItem* t;
                do
                    t = pool[any(pool.size())].get();
                while (member[static_cast<std::size_t>(t->Id)]);
                std::size_t at = op == Add ? ref.size() : any(ref.size() + 1);
                if (op == Add)
                    list.Add(t);
                else
                    list.Insert(static_cast<int>(at), t);
                ref.insert(ref.begin() + static_cast<std::ptrdiff_t>(at), t);
                member[static_cast<std::size_t>(t->Id)] = true;
            } else {
                std::size_t at = op == RemoveFirst ? 0 : op == RemoveLast ? ref.size() - 1 : any(ref.size());
                TItem* t = ref[at];
                list.Remove(t);
                ref.erase(ref.begin() + static_cast<std::ptrdiff_t>(at));
                member[static_cast<std::size_t>(t->Id)] = false;
                if (op == MoveToEnd) {
                    list.Add(t);
                    ref.push_back(t);
                    member[static_cast<std::size_t>(t->Id)] = true;
                }
            }
            std::string wrong = Disagreement(list, ref, pool, member);
            ASSERT_EQ(wrong, "") << mix.Name << ", step " << step << " (operation " << op << ")";
        }
        list.Clear();
        EXPECT_TRUE(list.Empty());
        for (const auto& item : pool)
            EXPECT_EQ(item->Slot, -1) << mix.Name;
    }
}

// ---- Orders a parent keeps ------------------------------------------------------------------------

class ChildOrderTest : public TUiTest {
protected:
    template <class T> std::vector<T*> MakeChildren(TWinControl* parent, int n, const TRect& bounds) {
        std::vector<T*> out;
        for (int i = 0; i < n; ++i) {
            auto* c = new T(nullptr);
            c->SetName("C" + std::to_string(i));
            c->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
            c->SetColor(static_cast<TColor>(RGB(10 + 20 * i, 200 - 10 * i, 50)));
            c->SetParent(parent);
            out.push_back(c);
        }
        return out;
    }
    static std::string Names(TWinControl* parent) {
        std::string out;
        for (int i = 0; i < parent->ControlCount(); ++i)
            out += (i ? " " : "") + parent->Controls(i)->Name();
        return out;
    }
    std::int64_t PixelOf(TWinControl* parent, int x, int y) {
        Pump();
        TPoint p = parent->ClientToScreen(TPoint{x, y});
        TRect wr;
        GetWindowRect(Form()->Handle(), &wr);
        return SurfaceColor(Form()->Handle(), p.X - wr.Left, p.Y - wr.Top);
    }
};

// Children stacked on one spot: the topmost one paints last and is the one hit, however
// children left from the bottom, the top and the middle before.
TEST_F(ChildOrderTest, GraphicChildrenPaintAndHitInZOrderAfterOthersLeave) {
    MakeForm(100, 60);
    auto* parent = new TTestControl(Form());
    parent->SetParent(Form());
    parent->SetBounds(0, 0, 100, 60);
    auto c = MakeChildren<TTestGraphic>(parent, 10, Bounds(10, 10, 20, 20));
    c[9]->Free();
    c[0]->Free();
    c[4]->Free();
    c[5]->Free();
    EXPECT_EQ(Names(parent), "C1 C2 C3 C6 C7 C8");
    struct Step {
        std::function<void()> Do;
        const char* Order;
        int Top;
    } steps[] = {
        {[] {}, "C1 C2 C3 C6 C7 C8", 8},
        {[&] { c[2]->BringToFront(); }, "C1 C3 C6 C7 C8 C2", 2},
        {[&] { c[8]->SendToBack(); }, "C8 C1 C3 C6 C7 C2", 2},
        {[&] { c[2]->SendToBack(); }, "C2 C8 C1 C3 C6 C7", 7},
        {[&] { c[7]->SetParent(nullptr); }, "C2 C8 C1 C3 C6", 6},
        {[&] { c[7]->SetParent(parent); }, "C2 C8 C1 C3 C6 C7", 7},
        {[&] { c[6]->BringToFront(); }, "C2 C8 C1 C3 C7 C6", 6},
    };
    for (const Step& s : steps) {
        s.Do();
        TTestGraphic* top = c[static_cast<std::size_t>(s.Top)];
        EXPECT_EQ(Names(parent), s.Order);
        EXPECT_EQ(parent->ControlAtPos(TPoint{15, 15}, false), top) << s.Order;
        EXPECT_EQ(PixelOf(parent, 15, 15), static_cast<std::int64_t>(top->Color())) << s.Order;
    }
}

// A window made late goes under the siblings above it in the list, not on top.
TEST_F(ChildOrderTest, WindowedChildrenStackAsTheListSaysWhenTheirWindowsComeLate) {
    MakeForm(100, 60);
    auto w = MakeChildren<TTestControl>(Form(), 6, Bounds(10, 10, 20, 20));
    w[5]->Free();
    w[1]->Free();
    EXPECT_EQ(Names(Form()), "C0 C2 C3 C4");
    EXPECT_EQ(PixelOf(Form(), 15, 15), static_cast<std::int64_t>(w[4]->Color()));
    EXPECT_EQ(Form()->ControlAtPos(TPoint{15, 15}, false, true), w[4]);
    w[0]->BringToFront();
    EXPECT_EQ(PixelOf(Form(), 15, 15), static_cast<std::int64_t>(w[0]->Color()));
    EXPECT_EQ(Form()->ControlAtPos(TPoint{15, 15}, false, true), w[0]);
    // Hidden from the start, it has no window; sent to the back, then shown: its window
    // goes under all the others.
    auto* late = new TTestControl(nullptr);
    late->SetBounds(10, 10, 20, 20);
    late->SetColor(clBlue);
    late->Hide();
    late->SetParent(Form());
    ASSERT_FALSE(late->HandleAllocated());
    late->SendToBack();
    late->Show();
    EXPECT_EQ(PixelOf(Form(), 15, 15), static_cast<std::int64_t>(w[0]->Color()));
    for (TTestControl* above : {w[0], w[2], w[3], w[4]})
        above->Hide();
    EXPECT_EQ(PixelOf(Form(), 15, 15), static_cast<std::int64_t>(late->Color()));
}

TEST_F(ChildOrderTest, TabOrderStaysDenseAsChildrenComeAndGo) {
    MakeForm(200, 100);
    auto t = MakeChildren<TTestControl>(Form(), 8, Bounds(0, 0, 10, 10));
    for (TTestControl* c : t)
        c->SetTabStop(true);
    auto tabOrder = [&] {
        std::vector<TWinControl*> list;
        Form()->GetTabOrderList(list);
        std::string out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            out += (i ? " " : "") + list[i]->Name();
            EXPECT_EQ(list[i]->TabOrder(), static_cast<int>(i)) << list[i]->Name();
        }
        return out;
    };
    auto* early = new TTestControl(nullptr);
    early->SetName("Early");
    early->SetTabStop(true);
    struct Step {
        std::function<void()> Do;
        const char* Order;
    } steps[] = {
        {[&] {
             t[2]->Free();
             t[5]->Free();
         },
         "C0 C1 C3 C4 C6 C7"},
        {[&] { t[7]->SetTabOrder(0); }, "C7 C0 C1 C3 C4 C6"},
        {[&] { t[1]->SetTabOrder(100); }, "C7 C0 C3 C4 C6 C1"},
        {[&] { t[0]->SetTabOrder(-1); }, "C7 C3 C4 C6 C1 C0"},
        {[&] { t[3]->SetTabOrder(3); }, "C7 C4 C6 C3 C1 C0"},
        // A position asked for before the control had a parent is kept.
        {[&] {
             early->SetTabOrder(2);
             early->SetParent(Form());
         },
         "C7 C4 Early C6 C3 C1 C0"},
        // A child that comes back comes last.
        {[&] {
             t[4]->SetParent(nullptr);
             t[4]->SetParent(Form());
         },
         "C7 Early C6 C3 C1 C0 C4"},
    };
    for (const Step& s : steps) {
        s.Do();
        EXPECT_EQ(tabOrder(), s.Order);
    }
    // Tab walks the same order.
    t[7]->SetFocus();
    std::string walked = "C7";
    for (int i = 0; i < 6; ++i) {
        KeyPress(VK_TAB);
        walked += " " + Form()->ActiveControl()->Name();
    }
    EXPECT_EQ(walked, "C7 Early C6 C3 C1 C0 C4");
}

// Alignment visits only the children it places: they must be found whenever they come,
// leave, change their alignment or anchors, or change places.
TEST_F(ChildOrderTest, AlignmentFindsTheChildrenItPlaces) {
    TOwnedPtr<TTestControl> parent(new TTestControl(nullptr));
    parent->SetBounds(0, 0, 100, 100);
    auto make = [&](const char* name, int height, TAlign align) {
        auto* c = new TTestGraphic(nullptr);
        c->SetName(name);
        c->SetBounds(0, 50, 30, height);
        c->SetAlign(align); // before it has a parent
        c->SetParent(parent.get());
        MakeChildren<TTestGraphic>(parent.get(), 3, Bounds(40, 40, 5, 5)); // free ones in between
        return c;
    };
    TTestGraphic* a = make("A", 10, alTop);
    TTestGraphic* b = make("B", 20, alTop);
    TTestGraphic* d = make("D", 15, alBottom);
    EXPECT_EQ(a->Top(), 0);
    EXPECT_EQ(b->Top(), 10);
    EXPECT_EQ(d->Top(), 85);
    a->Free();
    EXPECT_EQ(b->Top(), 0);
    TTestGraphic* c = make("C", 5, alTop);
    EXPECT_EQ(c->Top(), 20);
    // At the same position, children stack in their z-order.
    parent->DisableAlign();
    b->SetTop(0);
    c->SetTop(0);
    b->BringToFront();
    parent->EnableAlign();
    EXPECT_EQ(c->Top(), 0);
    EXPECT_EQ(b->Top(), 5);
    // Anchors set before the parent, and while in it.
    auto* e = new TTestGraphic(nullptr);
    e->SetBounds(10, 30, 40, 10);
    e->SetAnchors(TAnchors{akLeft, akTop, akRight});
    e->SetParent(parent.get());
    auto* f = new TTestGraphic(nullptr);
    f->SetBounds(10, 40, 40, 10);
    f->SetParent(parent.get());
    f->SetAnchors(TAnchors{akTop, akRight});
    parent->SetWidth(120);
    EXPECT_EQ(e->Width(), 60);
    EXPECT_EQ(f->Left(), 30);
    EXPECT_EQ(b->Width(), 120);
    // Leaving alignment keeps what it gave.
    d->SetAlign(alNone);
    parent->SetBounds(0, 0, 90, 140);
    EXPECT_EQ(d->BoundsRect(), Bounds(0, 85, 120, 15));
    EXPECT_EQ(e->Width(), 30);
    EXPECT_EQ(f->Left(), 0);
    EXPECT_EQ(b->Width(), 90);
    // Joining it while in the parent.
    auto* g = new TTestGraphic(nullptr);
    g->SetParent(parent.get());
    g->SetAlign(alClient);
    EXPECT_EQ(g->BoundsRect(), Bounds(0, 25, 90, 115));
}

// Deleted without Free, a child must not stay in its parent's lists.
TEST_F(ChildOrderTest, AChildDeletedOutrightLeavesItsParent) {
    MakeForm(100, 60);
    auto w = MakeChildren<TTestControl>(Form(), 3, Bounds(0, 0, 10, 10));
    auto g = MakeChildren<TTestGraphic>(Form(), 2, Bounds(0, 0, 10, 10));
    g[0]->SetName("G0");
    g[1]->SetName("G1");
    w[1]->SetAlign(alTop);
    delete w[1];
    delete g[0];
    EXPECT_EQ(Names(Form()), "G1 C0 C2");
    EXPECT_EQ(w[2]->TabOrder(), 1);
    Form()->Realign();
    Form()->Repaint();
}

} // namespace
} // namespace vcl::test
