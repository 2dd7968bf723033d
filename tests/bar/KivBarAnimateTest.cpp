// SPDX-License-Identifier: MIT
// Expanding and collapsing: the toggle's events and veto, the frames of the bar's animation
// on the virtual clock, what runs between frames (input, timers, other toggles, freeing the
// section or the bar, exceptions), and switching all sections at once.
#include "BarTestSupport.h"

#include "platform/ui/StdCtrls.h"
#include "platform/ui/window/WindowManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bartest {
namespace {

// Records the frames it is painted in while it animates: one entry per stage.
class TFrameSection : public TKivExplorerBarSection {
public:
    using TKivExplorerBarSection::TKivExplorerBarSection;

    // One painted stage. A stage counts how far the body is closed, so 0 is fully open and Max is
    // the last stage before the section is closed. In the classic animation each stage hides 10
    // pixels: a 95-pixel body at stage 9 still shows 5.
    struct TFrame {
        int Stage;
        int Max;
        int Top;
        int Height;
        int NextTop; // the top of Next, -1 without one
        std::uint64_t Time;
    };
    std::vector<TFrame> Frames;
    // Optional and not owned. Its position is read during the paint, which shows whether the
    // column below was already rearranged for that frame.
    TKivExplorerBarSection* Next = nullptr;
    // The paint of this frame raises, once.
    int RaiseInFrame = -1;

    // Tells whether the section still holds its animation bitmap, so that tests can check that it
    // is given up however the animation ends.
    bool HasSnapshot() const { return FAnimateBmp != nullptr; }
    int Stage() const { return FAnimateStage; }
    std::vector<int> Stages() const {
        std::vector<int> stages;
        for (const TFrame& f : Frames)
            stages.push_back(f.Stage);
        return stages;
    }

    // The stage is recorded before the inherited paint, so a frame that raises is still in the
    // list.
    void PaintSection(TKivBarPaintInfo& PaintInfo) override {
        // Other windows' paints during a frame show the same stage again.
        if (FAnimating && (Frames.empty() || Frames.back().Stage != FAnimateStage))
            Frames.push_back({FAnimateStage, FAnimateMax, PaintInfo.Rect.Top, PaintInfo.Rect.Height(),
                              Next ? Next->SectionRect().Top : -1, GetTickCount64()});
        // With RaiseInFrame at 3 this raises once four frames are recorded, which is stage 3 of a
        // collapse. The default of -1 would need an empty list, and that cannot occur here because
        // the first animated paint has just added an entry.
        if (FAnimating && static_cast<int>(Frames.size()) == RaiseInFrame + 1) {
            // Reset before raising, so that a repaint of the same stage goes through normally.
            RaiseInFrame = -1;
            throw std::runtime_error("frame");
        }
        TKivExplorerBarSection::PaintSection(PaintInfo);
    }
};

class AnimateTest : public BarTest {
protected:
    // The section is made by hand and inserted, because the collection's own Add would not create
    // the recording class. Owner drawing with a fixed header and body makes the expected
    // rectangles plain sums.
    static TFrameSection* AddFrames(TKivExplorerBarSections* sections, int header, int body) {
        auto* s = new TFrameSection(sections);
        sections->InsertItem(s);
        s->SetStyle(ebsOwnerDraw);
        s->SetHeaderSize(header);
        s->SetHeight(body);
        return s;
    }

    // The section's four events, in the order they ran, with what each saw.
    void WatchEvents(TKivExplorerBarSection* s) {
        auto before = [this](const char* name) {
            return TKivExplorerBarBeforeSectionChange([this, name](TObject* sender, bool& allow) {
                auto* section = static_cast<TKivExplorerBarSection*>(sender);
                // The handler logs the value it sees, and that is already the new one: a collapse
                // is announced as "before-collapse collapsed", and a veto has to put the old value
                // back.
                Events.push_back(std::string(name) + (section->Expanded() ? " expanded" : " collapsed"));
                if (Veto) allow = false;
            });
        };
        auto after = [this](const char* name) {
            return TNotifyEvent([this, name](TObject* sender) {
                auto* section = static_cast<TKivExplorerBarSection*>(sender);
                // Logs whether the section still animates when told of the change, and the
                // milliseconds since Start. "collapse at rest +100" means that the event came
                // after the last frame.
                Events.push_back(std::string(name) + (section->Animating() ? " animating" : " at rest") +
                                 " +" + std::to_string(Now() - Start));
            });
        };
        s->SetOnBeforeExpand(before("before-expand"));
        s->SetOnBeforeCollapse(before("before-collapse"));
        s->SetOnExpand(after("expand"));
        s->SetOnCollapse(after("collapse"));
    }

    // A timer of the bar's form that runs Action once, Delay ms after now.
    void After(unsigned Delay, std::function<void()> Action) {
        auto* timer = new TTimer(Form());
        timer->SetInterval(Delay);
        timer->SetOnTimer(TNotifyEvent([timer, Action](TObject*) {
            // Switched off before Action runs, because Action may start an animation of its own
            // that handles timers, and this one would then fire again.
            timer->SetEnabled(false);
            Action();
        }));
        timer->SetEnabled(true);
    }

    std::vector<std::string> Events;
    // Read when a before-handler runs, so a timer can change it in the middle of an animation.
    bool Veto = false;
    std::uint64_t Start = 0;
};

// Both ends are included, and the direction follows from their order: Range(0, 3) is 0, 1, 2, 3
// and Range(2, 0) is 2, 1, 0.
std::vector<int> Range(int from, int to) {
    std::vector<int> r;
    for (int i = from; from <= to ? i <= to : i >= to; from <= to ? ++i : --i)
        r.push_back(i);
    return r;
}

// ---- Frames ------------------------------------------------------------------------------------

TEST_F(AnimateTest, ACollapseShrinksTheBodyTenPixelsAFrameAndTheSectionsBelowFollow) {
    TKivExplorerBar* bar = MakeShownBar(250, 600);
    TFrameSection* a = AddFrames(bar->Sections(), 25, 95);
    TKivExplorerBarSection* b = AddFixed(bar->Sections(), 20, 30);
    a->Next = b;
    WatchEvents(a);
    // The top margin of 10, the 25-pixel header, the 95-pixel body and the gap of 15 add up to
    // 145.
    ASSERT_EQ(b->SectionRect().Top, 145);

    Start = Now();
    a->ToggleExpanded();

    // 95 div 10 = 9 stages: ten frames, 10 ms of the clock each.
    EXPECT_EQ(a->Stages(), Range(0, 9));
    ASSERT_EQ(a->Frames.size(), 10u);
    for (int k = 0; k < 10; ++k) {
        const TFrameSection::TFrame& f = a->Frames[k];
        EXPECT_EQ(f.Max, 9);
        // Heights run from 120 down to 30. The last frame still shows 5 pixels of the body, and
        // the arrangement after the loop brings the section to its 25-pixel header.
        EXPECT_EQ(f.Height, 25 + 95 - 10 * k) << k;
        EXPECT_EQ(f.NextTop, 145 - 10 * k) << k;
        // A frame is painted before its 10 ms wait, so frame 0 is stamped with the start time and
        // the tenth wait ends at +100.
        EXPECT_EQ(f.Time, Start + 10u * k) << k;
    }
    EXPECT_EQ(Now() - Start, 100u);
    EXPECT_EQ(Events, (std::vector<std::string>{"before-collapse collapsed", "collapse at rest +100"}));
    EXPECT_FALSE(a->Expanded());
    EXPECT_FALSE(a->Animating());
    EXPECT_FALSE(a->HasSnapshot());
    EXPECT_EQ(a->SectionRect().Height(), 25);
    EXPECT_EQ(b->SectionRect().Top, 50);
}

TEST_F(AnimateTest, AnExpandGrowsTheBodyFromTheUnscrolledColumnAndScrollsBackAfterwards) {
    TKivExplorerBar* bar = MakeShownBar(200, 200);
    TFrameSection* a = AddFrames(bar->Sections(), 25, 64);
    a->SetExpanded(false);
    // This tall section makes the column longer than the 200-pixel bar, so there is something to
    // scroll.
    TKivExplorerBarSection* b = AddFixed(bar->Sections(), 25, 400);
    a->Next = b;
    WatchEvents(a);
    bar->Perform(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), 0);
    // The section sits at 10 in the unscrolled column, and scrolling by 40 moves it to -30.
    ASSERT_EQ(a->SectionRect().Top, -30);

    Start = Now();
    a->ToggleExpanded();

    EXPECT_EQ(a->Stages(), Range(6, 0));
    ASSERT_EQ(a->Frames.size(), 7u);
    for (int k = 0; k < 7; ++k) {
        const TFrameSection::TFrame& f = a->Frames[k];
        const int stage = 6 - k;
        // While frames run, the section is placed as if the scroll position were 0. The old
        // position is in force again after the last frame.
        EXPECT_EQ(f.Top, 10) << k;
        // A 64-pixel body has six stages: the first frame shows 4 pixels of it (height 29) and the
        // last all 64 (height 89).
        EXPECT_EQ(f.Height, 25 + 64 - 10 * stage) << k;
        EXPECT_EQ(f.NextTop, 10 + f.Height + 15) << k;
    }
    EXPECT_EQ(Events, (std::vector<std::string>{"before-expand expanded", "expand at rest +70"}));
    EXPECT_TRUE(a->Expanded());
    EXPECT_FALSE(a->Animating());
    EXPECT_FALSE(a->HasSnapshot());
    EXPECT_EQ(bar->ScrollPosition(), 40);
    EXPECT_EQ(a->SectionRect(), Bounds(10, -30, a->SectionRect().Width(), 89));
}

TEST_F(AnimateTest, FramesRunOnlyWithSmoothEffectAndABodyOfTenPixelsOrMore) {
    struct TCase {
        bool Smooth;
        int Body;
        bool Expanded;
        unsigned Frames;
    };
    // A 30-pixel body has stages 3 to 0 and so four frames, and a 10-pixel body has two. At 9
    // pixels the division gives no stage at all, and the toggle is immediate even with the effect
    // on.
    const TCase cases[] = {
        {true, 30, true, 4}, {true, 30, false, 4}, {false, 30, true, 0}, {false, 30, false, 0},
        {true, 9, true, 0},  {true, 9, false, 0},  {true, 10, true, 2},  {true, 10, false, 2},
    };
    TKivExplorerBar* bar = MakeShownBar(250, 400);
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Smooth << " " << c.Body << " " << c.Expanded);
        bar->SetSmoothEffect(c.Smooth);
        TFrameSection* s = AddFrames(bar->Sections(), 20, c.Body);
        s->SetExpanded(c.Expanded);
        WatchEvents(s);
        Events.clear();
        Start = Now();
        s->ToggleExpanded();
        EXPECT_EQ(s->Frames.size(), c.Frames);
        EXPECT_EQ(Now() - Start, 10 * c.Frames);
        const std::string elapsed = " +" + std::to_string(10 * c.Frames);
        const std::vector<std::string> expected =
            c.Expanded ? std::vector<std::string>{"before-collapse collapsed", "collapse at rest" + elapsed}
                       : std::vector<std::string>{"before-expand expanded", "expand at rest" + elapsed};
        EXPECT_EQ(Events, expected);
        EXPECT_EQ(s->Expanded(), !c.Expanded);
        EXPECT_EQ(s->SectionRect().Height(), c.Expanded ? 20 : 20 + c.Body);
        // Frees the section, so s must not be used past this point, and the next case starts with
        // an empty bar.
        bar->Sections()->Clear();
    }
}

TEST_F(AnimateTest, AVetoLeavesTheSectionAsItWas) {
    TKivExplorerBar* bar = MakeShownBar(250, 400);
    for (bool expanded : {true, false}) {
        TFrameSection* s = AddFrames(bar->Sections(), 20, 50);
        s->SetExpanded(expanded);
        const TRect rect = s->SectionRect();
        WatchEvents(s);
        Veto = true;
        Events.clear();
        Start = Now();
        s->ToggleExpanded();
        // The handler saw the new value; nothing else happened.
        EXPECT_EQ(Events, std::vector<std::string>{expanded ? "before-collapse collapsed"
                                                            : "before-expand expanded"});
        EXPECT_EQ(s->Expanded(), expanded);
        EXPECT_EQ(Now(), Start);
        EXPECT_TRUE(s->Frames.empty());
        // Forces a new arrangement, so a section that had kept the refused state inside would now
        // show a different rectangle.
        bar->InvalidateEx();
        EXPECT_EQ(s->SectionRect(), rect);
        bar->Sections()->Clear();
    }
}

// ---- Between frames ----------------------------------------------------------------------------

TEST_F(AnimateTest, InputAndTimersAreHandledBetweenFramesAndASecondToggleOfTheSameSectionIsIgnored) {
    TKivExplorerBar* bar = MakeShownBar(250, 400);
    TFrameSection* a = AddFrames(bar->Sections(), 25, 95);
    WatchEvents(a);
    auto* button = new TButton(Form());
    button->SetParent(Form());
    button->SetBounds(300, 20, 80, 25);
    Pump();
    std::vector<std::string> seen;
    button->SetOnClick(TNotifyEvent([&](TObject*) {
        seen.push_back("click at stage " + std::to_string(a->Stage()) + (a->Animating() ? "" : " (at rest)"));
        // The section is already animating, so this call has no effect: Events below holds one
        // before-event, and the run still takes 100 ms.
        a->ToggleExpanded();
    }));
    // Due at 35 ms, during the wait that follows the frame painted at 30 ms, hence stage 3.
    After(35, [&] { seen.push_back("timer at stage " + std::to_string(a->Stage())); });
    // Scripted now, delivered when the first frame pumps the queue.
    Driver().MoveMouse(ToScreen(340, 30));
    Driver().PressButton(TDriverButton::Left);
    Driver().ReleaseButton(TDriverButton::Left);

    Start = Now();
    a->ToggleExpanded();

    EXPECT_EQ(seen, (std::vector<std::string>{"click at stage 0", "timer at stage 3"}));
    EXPECT_EQ(a->Stages(), Range(0, 9));
    EXPECT_EQ(Events, (std::vector<std::string>{"before-collapse collapsed", "collapse at rest +100"}));
    EXPECT_FALSE(a->Expanded());
}

TEST_F(AnimateTest, AToggleOfAnotherSectionDuringAnAnimationRunsToTheEndInsideIt) {
    TKivExplorerBar* bar = MakeShownBar(250, 500);
    TFrameSection* a = AddFrames(bar->Sections(), 25, 95);
    TFrameSection* b = AddFrames(bar->Sections(), 25, 30);
    After(35, [&] { b->ToggleExpanded(); });

    Start = Now();
    a->ToggleExpanded();

    EXPECT_EQ(a->Stages(), Range(0, 9));
    EXPECT_EQ(b->Stages(), Range(0, 3));
    // b's four frames come after a's fourth and before its fifth.
    ASSERT_EQ(a->Frames.size(), 10u);
    ASSERT_EQ(b->Frames.size(), 4u);
    // Frame 3 of a is painted at 30 ms, and its wait runs the timer. The frames of b follow at 40,
    // 50, 60 and 70 ms, and a goes on at 80.
    EXPECT_EQ(b->Frames.front().Time, a->Frames[3].Time + 10);
    EXPECT_EQ(a->Frames[4].Time, b->Frames.back().Time + 10);
    // Ten frames of a and four of b, 10 ms each: the inner animation adds its time to the outer
    // one.
    EXPECT_EQ(Now() - Start, 140u);
    EXPECT_FALSE(a->Expanded());
    EXPECT_FALSE(b->Expanded());
    EXPECT_FALSE(a->Animating() || b->Animating());
    // Both are collapsed, so b starts at the margin of 10 plus the 25-pixel header of a and the
    // gap of 15.
    EXPECT_EQ(b->SectionRect().Top, 10 + 25 + 15);
}

TEST_F(AnimateTest, FreeingTheSectionOrTheBarEndsTheAnimation) {
    enum TWhat { wSection, wBar, wBarOfStorage, wStorageSwitched };
    for (TWhat what : {wSection, wBar, wBarOfStorage, wStorageSwitched}) {
        SCOPED_TRACE(what);
        TKivExplorerBar* bar = MakeShownBar(250, 400);
        TKivExplorerBarStorage* storage = nullptr;
        TKivExplorerBarSections* sections = bar->Sections();
        if (what == wBarOfStorage || what == wStorageSwitched) {
            // The storage belongs to the form, so its sections live on when the bar is freed. That
            // makes the two storage cases differ from the others.
            storage = new TKivExplorerBarStorage(Form());
            sections = storage->Sections();
        }
        TFrameSection* a = AddFrames(sections, 25, 95);
        TKivExplorerBarSection* b = AddFixed(sections, 20, 30);
        if (storage) bar->SetSectionStorage(storage);
        // The bar may be freed inside the toggle below. The weak reference tells whether it was,
        // without touching a dead object.
        TWeakRef<TKivExplorerBar> barAlive = bar;
        WatchEvents(a);
        Events.clear();
        After(35, [&] {
            switch (what) {
            case wSection:
                a->Free();
                break;
            case wBar:
            case wBarOfStorage:
                bar->Free();
                break;
            case wStorageSwitched:
                bar->SetSectionStorage(nullptr);
                break;
            }
        });

        Start = Now();
        // In the first two cases a is destroyed while its own method is running. The call has to
        // return without using it, and so must the checks for those cases.
        a->ToggleExpanded();

        // The frame that pumped the queue at 40 ms was the last.
        EXPECT_EQ(Now() - Start, 40u);
        EXPECT_EQ(barAlive.Expired(), what == wBar || what == wBarOfStorage);
        switch (what) {
        case wSection:
            // The section was freed before its animation ended, so it does not report a collapse.
            // The one left over moves up to the top margin.
            EXPECT_EQ(Events, std::vector<std::string>{"before-collapse collapsed"});
            EXPECT_EQ(bar->Sections()->Count(), 1);
            EXPECT_EQ(b->SectionRect().Top, 10);
            break;
        case wBar:
            EXPECT_EQ(Events, std::vector<std::string>{"before-collapse collapsed"});
            break;
        case wBarOfStorage:
        case wStorageSwitched:
            // The section outlives the loop: at rest, collapsed, told so.
            EXPECT_FALSE(a->Animating());
            EXPECT_FALSE(a->HasSnapshot());
            EXPECT_FALSE(a->Expanded());
            // With its bar freed or switched to other sections, the section has no bar any more,
            // but it still finishes the change and reports it.
            EXPECT_EQ(a->ExplorerBar(), nullptr);
            EXPECT_EQ(Events,
                      (std::vector<std::string>{"before-collapse collapsed", "collapse at rest +40"}));
            break;
        }
        // Moves the clock on after the objects are gone, so that anything the animation had left
        // waiting would run here.
        Advance(100);
        if (!barAlive.Expired()) bar->Free();
        if (storage) storage->Free();
    }
}

TEST_F(AnimateTest, AnExceptionInAFrameEndsTheAnimationAndPropagates) {
    TKivExplorerBar* bar = MakeShownBar(250, 400);
    TFrameSection* a = AddFrames(bar->Sections(), 25, 95);
    WatchEvents(a);
    int measured = 0;
    a->SetOnMeasureHeight(TKivBarMeasureHeightEvent([&](TKivExplorerBarSection* s, int&) {
        // Measurements outside the animation are not counted. The fourth one belongs to stage 3
        // and raises before that stage is painted, so stages 0 to 2 are recorded.
        if (s->Animating() && ++measured == 4) throw std::runtime_error("measure");
    }));
    Start = Now();
    EXPECT_THROW(a->ToggleExpanded(), std::runtime_error);
    EXPECT_EQ(a->Stages(), Range(0, 2));
    EXPECT_FALSE(a->Animating());
    EXPECT_FALSE(a->HasSnapshot());
    // The exception ends the animation but does not undo the change. The section stays collapsed,
    // and the collapse event is left out.
    EXPECT_FALSE(a->Expanded());
    EXPECT_EQ(Events, std::vector<std::string>{"before-collapse collapsed"});
    // The bar is whole: a later arrangement shows the section collapsed.
    bar->InvalidateEx();
    EXPECT_EQ(a->SectionRect().Height(), 25);
}

// Through the input, as a user meets it: the exception is reported and the bar goes on.
TEST_F(AnimateTest, AnExceptionInAFrameOfAClickedHeaderIsReportedAndTheBarKeepsWorking) {
    enum TWhere { wPaint, wMeasure };
    for (TWhere where : {wPaint, wMeasure}) {
        SCOPED_TRACE(where);
        TKivExplorerBar* bar = MakeShownBar(250, 400);
        bar->SetSmoothEffect(true);
        TFrameSection* a = AddFrames(bar->Sections(), 25, 95);
        Pump();
        std::vector<TObject*> reports;
        Application->SetOnException(
            [&](TObject* sender, const std::exception&) { reports.push_back(sender); });
        int measured = 0;
        if (where == wPaint)
            a->RaiseInFrame = 3;
        else
            a->SetOnMeasureHeight(TKivBarMeasureHeightEvent([&](TKivExplorerBarSection* s, int&) {
                if (s->Animating() && ++measured == 4) throw std::runtime_error("measure");
            }));
        const TPoint header{60, a->SectionRect().Top + 5};
        ClickAt(header.X, header.Y);
        // Exactly one report, with the bar as its sender, in both cases.
        EXPECT_EQ(reports, std::vector<TObject*>{bar});
        // A failing paint spoils one frame; a failing measure ends the animation.
        EXPECT_EQ(a->Stages(), where == wPaint ? Range(0, 9) : Range(0, 2));
        EXPECT_FALSE(a->Expanded());
        EXPECT_FALSE(a->Animating());
        EXPECT_FALSE(a->HasSnapshot());
        // The failed arrangement is the next one's to redo.
        if (where == wMeasure) bar->InvalidateEx();
        EXPECT_EQ(a->SectionRect().Height(), 25);

        a->SetOnMeasureHeight(nullptr);
        // The second run must be compared by itself, and leftover frames would stand in front of
        // its stages.
        a->Frames.clear();
        Advance(1000); // not a double click
        ClickAt(header.X, header.Y);
        EXPECT_EQ(a->Stages(), Range(9, 0));
        EXPECT_TRUE(a->Expanded());
        EXPECT_FALSE(a->Animating());
        EXPECT_EQ(a->SectionRect().Height(), 25 + 95);
        EXPECT_EQ(reports.size(), 1u);
        // The handler refers to the local list of reports, so it has to be removed before the list
        // goes out of scope.
        Application->SetOnException(nullptr);
    }
}

// ---- Timed animations and reduced motion -------------------------------------------------------

TEST_F(AnimateTest, ATimedAnimationTakesItsDurationWhateverTheBodysHeight) {
    struct TCase {
        const char* What;
        int Duration;
        int Body;
        bool Collapse;
        int Stages; // the last stage; frames run 0..Stages or back
    };
    // A timed run has one frame for each 10 ms: 200 ms gives 20 frames with stages 0 to 19, and 30
    // ms gives three frames even for a 5-pixel body. A duration of 0 selects the 10-pixel steps.
    const TCase cases[] = {
        {"the classic step", 0, 95, true, 9},
        {"a collapse of 200 ms", 200, 95, true, 19},
        {"an expand of 200 ms, four times the body", 200, 380, false, 19},
        {"a body too short for one classic step", 30, 5, true, 2},
    };
    TKivExplorerBar* bar = MakeShownBar(250, 600);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        bar->SetAnimationDuration(c.Duration);
        TFrameSection* s = AddFrames(bar->Sections(), 25, c.Body);
        if (!c.Collapse) s->SetExpanded(false);
        Pump();
        Start = Now();
        s->ToggleExpanded();
        EXPECT_EQ(s->Stages(), c.Collapse ? Range(0, c.Stages) : Range(c.Stages, 0));
        EXPECT_EQ(Now() - Start, 10u * static_cast<unsigned>(c.Stages + 1));
        for (const TFrameSection::TFrame& f : s->Frames) {
            // A timed stage hides its share of the body in whole pixels: for 95 pixels and 19
            // stages, stage 1 hides 5 and stage 19 hides all. In the classic run the last stage
            // leaves the remainder showing.
            const int shown = c.Duration > 0 ? c.Body - c.Body * f.Stage / c.Stages : c.Body - 10 * f.Stage;
            EXPECT_EQ(f.Height, 25 + shown) << "stage " << f.Stage;
        }
        EXPECT_EQ(s->Expanded(), !c.Collapse);
        EXPECT_EQ(s->SectionRect().Height(), c.Collapse ? 25 : 25 + c.Body);
        bar->Sections()->Clear();
    }
}

TEST_F(AnimateTest, ReducedMotionMakesEveryToggleAnImmediateChange) {
    struct TCase {
        const char* What;
        bool Property;
        // Null leaves the environment variable unset, so those rows depend on the application's
        // switch alone.
        const char* Environment;
        int Duration;
        bool Animates;
    };
    const TCase cases[] = {
        {"the environment, timed", false, "1", 200, false},
        {"the environment says something else", false, "0", 0, true},
        // Last: the switch holds until the application's state is reset.
        {"the application's switch, classic", true, nullptr, 0, false},
        {"the application's switch, timed", true, nullptr, 200, false},
    };
    TKivExplorerBar* bar = MakeShownBar(250, 600);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.Property) Application->SetReducedMotion(true);
        // Set after the bar was made and different in the first two rows, so the setting has to be
        // looked up again for later toggles and not kept from the first.
        if (c.Environment) setenv("KIV_REDUCED_MOTION", c.Environment, 1);
        bar->SetAnimationDuration(c.Duration);
        TFrameSection* s = AddFrames(bar->Sections(), 25, 95);
        WatchEvents(s);
        Events.clear();
        Start = Now();
        s->ToggleExpanded();
        EXPECT_EQ(s->Frames.empty(), !c.Animates);
        EXPECT_EQ(Now() == Start, !c.Animates);
        EXPECT_FALSE(s->Expanded());
        EXPECT_EQ(s->SectionRect().Height(), 25);
        // The collapse event comes in both kinds of run, with +0 when motion is reduced and +100
        // for ten classic frames.
        EXPECT_EQ(Events.back(), "collapse at rest +" + std::to_string(Now() - Start));
        // Cleared in each round, so that the next row does not inherit the value.
        unsetenv("KIV_REDUCED_MOTION");
        bar->Sections()->Clear();
    }
}

TEST_F(AnimateTest, AToggleDuringATimedAnimationTurnsItRoundUnlessVetoed) {
    struct TCase {
        const char* What;
        int Duration;
        bool Veto;
        std::vector<int> Stages;
        std::vector<std::string> Events;
        bool Expanded;
    };
    // In the first row the run goes up to stage 5 and straight back from 4, eleven frames or 110
    // ms, and no collapse event is sent. With the veto, the refused expand leaves the run its full
    // 20 frames. The classic run does not even ask the before-expand handler.
    const TCase cases[] = {
        {"turned round at stage 5",
         200,
         false,
         [] {
             std::vector<int> r = Range(0, 5);
             for (int i = 4; i >= 0; --i)
                 r.push_back(i);
             return r;
         }(),
         {"before-collapse collapsed", "before-expand expanded", "expand at rest +110"},
         true},
        {"the veto lets it run on",
         200,
         true,
         Range(0, 19),
         {"before-collapse collapsed", "before-expand expanded", "collapse at rest +200"},
         false},
        {"the classic animation ignores the toggle",
         0,
         false,
         Range(0, 9),
         {"before-collapse collapsed", "collapse at rest +100"},
         false},
    };
    TKivExplorerBar* bar = MakeShownBar(250, 600);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        bar->SetAnimationDuration(c.Duration);
        TFrameSection* s = AddFrames(bar->Sections(), 25, 95);
        TKivExplorerBarSection* below = AddFixed(bar->Sections(), 20, 30);
        Pump();
        WatchEvents(s);
        Events.clear();
        // The first toggle must pass its before-handler. The timer then sets the row's value, so a
        // veto hits just the second toggle.
        Veto = false;
        // Due while the frame of stage 5 waits.
        After(55, [&] {
            Veto = c.Veto;
            s->ToggleExpanded();
        });
        Start = Now();
        s->ToggleExpanded();
        EXPECT_EQ(s->Stages(), c.Stages);
        EXPECT_EQ(Events, c.Events);
        EXPECT_EQ(s->Expanded(), c.Expanded);
        EXPECT_FALSE(s->Animating());
        // The section below follows the final state: 10 + 120 + 15 = 145 when the section is open
        // again, 10 + 25 + 15 = 50 when it is closed.
        EXPECT_EQ(below->SectionRect().Top, 10 + (c.Expanded ? 120 : 25) + 15);
        bar->Sections()->Clear();
    }
}

// ---- All at once -------------------------------------------------------------------------------

TEST_F(AnimateTest, ExpandAllAndCollapseAllSwitchEveryActiveSectionWithoutEventsOrFrames) {
    TKivExplorerBar* bar = MakeShownBar(250, 500);
    // This section is in the bar's own collection, which is inactive once the storage is set, so
    // it must stay expanded throughout.
    TKivExplorerBarSection* own = AddFixed(bar->Sections(), 20, 40);
    auto* storage = new TKivExplorerBarStorage(Form());
    TFrameSection* a = AddFrames(storage->Sections(), 20, 40);
    TFrameSection* b = AddFrames(storage->Sections(), 30, 50);
    TFrameSection* hidden = AddFrames(storage->Sections(), 20, 60);
    b->SetExpanded(false);
    // An invisible section is switched along with the others, although it takes no room in the
    // column.
    hidden->SetVisible(false);
    bar->SetSectionStorage(storage);
    for (TKivExplorerBarSection* s :
         {static_cast<TKivExplorerBarSection*>(a), static_cast<TKivExplorerBarSection*>(b),
          static_cast<TKivExplorerBarSection*>(hidden)})
        WatchEvents(s);
    TChangeCounter changes;
    changes.Watch(bar);
    Start = Now();

    bar->CollapseAll();
    EXPECT_FALSE(a->Expanded() || b->Expanded() || hidden->Expanded());
    EXPECT_TRUE(own->Expanded());
    // The width is the bar's 250 less a margin of 10 on each side. The second section starts at 10
    // + 20 + 15 = 45 here, and at 10 + 60 + 15 = 85 once the first is open.
    EXPECT_EQ(a->SectionRect(), Bounds(10, 10, 230, 20));
    EXPECT_EQ(b->SectionRect(), Bounds(10, 45, 230, 30));

    bar->ExpandAll();
    EXPECT_TRUE(a->Expanded() && b->Expanded() && hidden->Expanded());
    EXPECT_EQ(a->SectionRect(), Bounds(10, 10, 230, 60));
    EXPECT_EQ(b->SectionRect(), Bounds(10, 85, 230, 80));

    // Handles what is still queued before the checks, so a late event or frame would be noticed.
    Pump();
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(changes.Count(), 0);
    EXPECT_EQ(Now(), Start);
    EXPECT_TRUE(a->Frames.empty() && b->Frames.empty());
    bar->Free();
    storage->Free();
}

} // namespace
} // namespace bartest
