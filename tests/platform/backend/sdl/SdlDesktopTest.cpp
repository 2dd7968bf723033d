// SPDX-License-Identifier: MIT
// Native windows as an X11 desktop sees them: what the driver asks of the window
// manager (override-redirect, transient-for, window type, size hints, title) and what
// the window manager makes of that (frames, stacking). They open windows on a display,
// so they run only inside a desktop session: the SdlDesktopSession ctest entry runs
// them under xvfb-run with a window manager (KIV_DESKTOP_SESSION=wm); elsewhere, or
// where SDL cannot use X11, they skip.
#include "SdlFixture.h"

#if KIV_HAVE_X11
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <thread>

namespace vcl::test {
namespace {

class SdlDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* session = std::getenv("KIV_DESKTOP_SESSION");
        if (!session || !std::getenv("DISPLAY")) GTEST_SKIP() << "not in a desktop session";
        FManagerExpected = std::strcmp(session, "wm") == 0;
        FDriver = TSdlDriver::Open();
        if (!FDriver || std::strcmp(FDriver->VideoDriver(), "x11") != 0)
            GTEST_SKIP() << "SDL cannot use X11 here";
        FDriver->SetEventSink([](const TDriverEvent&) {});
        FDisplay = XOpenDisplay(nullptr);
        ASSERT_NE(FDisplay, nullptr);
        if (FManagerExpected) {
            ASSERT_TRUE(WaitFor([&] { return WindowManagerRuns(); })) << "the window manager did not start";
            ASSERT_TRUE(ManagerMapsWindows()) << "the window manager maps no window";
        }
    }
    void TearDown() override {
        FDriver.reset();
        if (FDisplay) XCloseDisplay(FDisplay);
    }

    TNativeWindow Make(const char* title, TNativeWindowKind kind, TNativeWindow owner, const TRect& bounds) {
        TNativeWindow w = FDriver->CreateNativeWindow(bounds, title, kind, owner);
        EXPECT_NE(w, 0u) << SDL_GetError();
        return w;
    }

    Window XWindow(TNativeWindow w) const {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (!SDL_GetWindowWMInfo(FDriver->WindowHandle(w), &info) || info.subsystem != SDL_SYSWM_X11)
            return 0;
        return info.info.x11.window;
    }

    Atom Intern(const char* name) const { return XInternAtom(FDisplay, name, False); }

    // The atoms of an ATOM-typed property.
    std::vector<Atom> Atoms(Window w, const char* property) const {
        std::vector<Atom> out;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(FDisplay, w, Intern(property), 0, 64, False, XA_ATOM, &type, &format, &count,
                               &after, &data) == Success &&
            data) {
            auto* atoms = reinterpret_cast<Atom*>(data);
            out.assign(atoms, atoms + count);
            XFree(data);
        }
        return out;
    }

    // The 32-bit values of a property (CARDINAL, WINDOW); empty when it is not set.
    std::vector<long> Values(Window w, const char* property) const {
        std::vector<long> out;
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(FDisplay, w, Intern(property), 0, 64, False, AnyPropertyType, &type, &format,
                               &count, &after, &data) == Success &&
            format == 32 && data) {
            auto* values = reinterpret_cast<long*>(data);
            out.assign(values, values + count);
            XFree(data);
        }
        return out;
    }

    // The child of the root that holds w: the window manager's frame, or w itself.
    Window TopOf(Window w) const {
        for (;;) {
            Window root, parent, *children = nullptr;
            unsigned count = 0;
            if (!XQueryTree(FDisplay, w, &root, &parent, &children, &count)) return 0;
            if (children) XFree(children);
            if (parent == root) return w;
            w = parent;
        }
    }

    // Index in the root's stacking order, bottom first; -1 when absent.
    int StackIndex(Window top) const {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(FDisplay, DefaultRootWindow(FDisplay), &root, &parent, &children, &count);
        int index = -1;
        for (unsigned i = 0; i < count; ++i)
            if (children[i] == top) index = static_cast<int>(i);
        if (children) XFree(children);
        return index;
    }

    // Lets SDL and the window manager answer, until ready() or about rounds x 10 ms pass.
    template <class F> bool WaitFor(F ready, int rounds = 500) {
        for (int i = 0; i < rounds; ++i) {
            FDriver->PollEvents();
            XSync(FDisplay, False);
            if (ready()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    bool WindowManagerRuns() const {
        return !Values(DefaultRootWindow(FDisplay), "_NET_SUPPORTING_WM_CHECK").empty();
    }

    // A manager that has just started may announce itself before it answers map
    // requests, and SDL waits for a shown window without a time limit: a probe window
    // of our own is mapped (and asked again) until the manager maps it.
    bool ManagerMapsWindows() const {
        Window probe = XCreateSimpleWindow(FDisplay, DefaultRootWindow(FDisplay), 0, 0, 10, 10, 0, 0, 0);
        XSelectInput(FDisplay, probe, StructureNotifyMask);
        bool mapped = false;
        for (int attempt = 0; attempt < 25 && !mapped; ++attempt) {
            XMapWindow(FDisplay, probe);
            XFlush(FDisplay);
            for (int i = 0; i < 20 && !mapped; ++i) {
                XEvent e;
                while (XCheckTypedWindowEvent(FDisplay, probe, MapNotify, &e))
                    mapped = true;
                if (!mapped) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        XDestroyWindow(FDisplay, probe);
        XSync(FDisplay, False);
        return mapped;
    }

    std::unique_ptr<TSdlDriver> FDriver;
    Display* FDisplay = nullptr;
    bool FManagerExpected = false;
};

TEST_F(SdlDesktopTest, ADialogIsAManagedTransientWindowOfItsOwnerAndAPopupIsNot) {
    TNativeWindow owner = Make("Owner", TNativeWindowKind::Sizeable, 0, Bounds(100, 100, 400, 300));
    TNativeWindow dialog = Make("Message", TNativeWindowKind::Fixed, owner, Bounds(200, 180, 200, 120));
    TNativeWindow popup = Make("Tip", TNativeWindowKind::Popup, owner, Bounds(150, 150, 80, 20));
    const Window xOwner = XWindow(owner), xDialog = XWindow(dialog), xPopup = XWindow(popup);
    ASSERT_NE(xOwner, 0u);
    ASSERT_NE(xDialog, 0u);
    ASSERT_NE(xPopup, 0u);

    const struct {
        Window W;
        bool OverrideRedirect;
        Window TransientFor;
        bool PopupMenuType;
        bool FixedSize;
    } cases[] = {
        {xOwner, false, 0, false, false},
        {xDialog, false, xOwner, false, true},
        {xPopup, true, 0, true, true},
    };
    const Atom popupMenu = Intern("_NET_WM_WINDOW_TYPE_POPUP_MENU");
    for (const auto& c : cases) {
        XWindowAttributes attributes;
        ASSERT_TRUE(XGetWindowAttributes(FDisplay, c.W, &attributes));
        EXPECT_EQ(attributes.override_redirect != 0, c.OverrideRedirect) << c.W;
        Window transientFor = 0;
        XGetTransientForHint(FDisplay, c.W, &transientFor);
        EXPECT_EQ(transientFor, c.TransientFor) << c.W;
        std::vector<Atom> types = Atoms(c.W, "_NET_WM_WINDOW_TYPE");
        EXPECT_EQ(std::find(types.begin(), types.end(), popupMenu) != types.end(), c.PopupMenuType) << c.W;
        XSizeHints hints{};
        long supplied = 0;
        XGetWMNormalHints(FDisplay, c.W, &hints, &supplied);
        const bool fixed = (hints.flags & PMinSize) && (hints.flags & PMaxSize) &&
                           hints.min_width == hints.max_width && hints.min_height == hints.max_height;
        EXPECT_EQ(fixed, c.FixedSize) << c.W;
    }
    char* name = nullptr;
    ASSERT_TRUE(XFetchName(FDisplay, xDialog, &name));
    EXPECT_STREQ(name, "Message");
    XFree(name);
}

TEST_F(SdlDesktopTest, TheWindowManagerFramesTheDialogAndKeepsItAboveItsOwner) {
    if (!FManagerExpected) GTEST_SKIP() << "no window manager runs on this display";
    TNativeWindow owner = Make("Owner", TNativeWindowKind::Sizeable, 0, Bounds(100, 100, 400, 300));
    TNativeWindow dialog = Make("Message", TNativeWindowKind::Fixed, owner, Bounds(200, 180, 200, 120));
    FDriver->ShowNativeWindow(owner, true, true);
    FDriver->ShowNativeWindow(dialog, true, true);
    const Window xOwner = XWindow(owner), xDialog = XWindow(dialog);
    // A frame with a title bar: the manager reparented the window and says how thick
    // its decoration is.
    ASSERT_TRUE(WaitFor([&] {
        std::vector<long> extents = Values(xDialog, "_NET_FRAME_EXTENTS");
        return extents.size() == 4 && extents[2] > 0 && TopOf(xDialog) != xDialog;
    })) << "the dialog got no frame";
    // Raising the owner leaves its transient window above it.
    FDriver->ShowNativeWindow(owner, true, true);
    WaitFor([] { return false; }, 30); // the manager restacks
    EXPECT_GT(StackIndex(TopOf(xDialog)), StackIndex(TopOf(xOwner)));
}

} // namespace
} // namespace vcl::test
#endif
