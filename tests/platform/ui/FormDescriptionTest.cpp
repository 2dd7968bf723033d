// SPDX-License-Identifier: MIT
// Forms and data modules built from stored descriptions: the tree under its parents,
// fields, events bound by name, OnCreate after everything, references to another
// module, positioning at the first show.
#include "TestControls.h"

#include "platform/graphics/Resources.h"
#include "platform/rtl/Reader.h"
#include "platform/rtl/Writer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace vcl::test {

// A form whose constructor ties its fields to component names and then loads its description. Its
// handlers write into Seen what they found when they ran, which lets the tests check the order of
// events after the form is built.
class TStoredForm : public TForm {
    VCL_CLASS(TStoredForm, TForm)
public:
    explicit TStoredForm(TComponent* AOwner) : TForm(AOwner) {
        // The fields are named before LoadDescription, so that the components it reads can be
        // stored into them.
        Field(Panel1, "Panel1");
        Field(Spot1, "Spot1");
        Field(Missing, "Missing");
        LoadDescription();
    }
    // Default member initialisers run before the constructor body, so these nulls cannot overwrite
    // the pointers that LoadDescription fills in.
    TTestControl* Panel1 = nullptr;
    TTestGraphic* Spot1 = nullptr;
    // The description has no component of this name, so the field stays null and loading still
    // succeeds.
    TTestGraphic* Missing = nullptr;
    std::vector<std::string> Seen;
    // Adds two entries per call: whether the whole tree was in place, including Spot1 under
    // Panel1, and whether the menu in the other module could be reached yet.
    void FormCreate(TObject*) {
        Seen.push_back(Panel1 && Spot1 && Spot1->Parent() == Panel1 ? "create, fields bound" : "create");
        Seen.push_back(PopupMenu() ? "reference resolved" : "reference waiting");
    }
    void SpotClick(TObject*) { Seen.push_back("click"); }
};

class TStoredData : public TDataModule {
    VCL_CLASS(TStoredData, TDataModule)
public:
    explicit TStoredData(TComponent* AOwner) : TDataModule(AOwner) {
        Field(Actions, "Actions");
        LoadDescription();
    }
    TActionList* Actions = nullptr;
    bool Created = false;
    // Created becomes true only if the field was bound before OnCreate ran; a handler that came
    // too early would leave it false.
    void DataCreate(TObject*) { Created = Actions != nullptr; }
};

// The names given here are the ones the descriptions use for events, so OnCreate = FormCreate
// finds its method through this table, and the same name comes out when the form is written.
VCL_CLASS_IMPL(TStoredForm) {
    c.Method<&TStoredForm::FormCreate>("FormCreate");
    c.Method<&TStoredForm::SpotClick>("SpotClick");
}
VCL_CLASS_IMPL(TStoredData) {
    c.Method<&TStoredData::DataCreate>("DataCreate");
}

namespace {

// Several lines serve particular tests. PopupMenu points into another module, Position overrides
// Left and Top at the first show, and Color repeats a form's default, so it is read but not
// written back.
const char* kFormText = R"(object StoredForm: TStoredForm
  Left = 10
  Top = 20
  Caption = 'Stored'
  ClientHeight = 200
  ClientWidth = 300
  Color = clBtnFace
  PopupMenu = StoredData.Actions
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TTestControl
    Left = 0
    Top = 0
    Width = 100
    Height = 200
    Align = alLeft
    Color = clYellow
    TabOrder = 0
    object Spot1: TTestGraphic
      Left = 10
      Top = 10
      Width = 20
      Height = 20
      OnClick = SpotClick
    end
  end
end
)";

// This text must stay exactly as the writer produces it, down to order and indentation, because
// one test compares it whole with the written data module.
const char* kDataText = R"(object StoredData: TStoredData
  OnCreate = DataCreate
  Height = 479
  Width = 741
  object Actions: TActionList
  end
end
)";

class FormDescriptionTest : public TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        RegisterTestControls();
        RegisterActionClasses();
        RegisterClass(TStoredForm::StaticClass());
        RegisterClass(TStoredData::StaticClass());
        // The length comes from strlen, so the terminating zero does not become part of the
        // resource.
        auto bytes = [](const char* text) { return TBytes(text, text + std::strlen(text)); };
        // The resource name is the class name, which is how a form finds its own description when
        // it loads.
        RegisterResource("TStoredForm", RT_RCDATA, bytes(kFormText));
        RegisterResource("TStoredData", RT_RCDATA, bytes(kDataText));
    }
    void TearDown() override {
        // One test has already dropped this resource itself by the time it gets here, so it may be
        // gone before this call.
        UnregisterResource("TStoredForm", RT_RCDATA);
        UnregisterResource("TStoredData", RT_RCDATA);
        TUiTest::TearDown();
    }
};

TEST_F(FormDescriptionTest, AFormReadsItsDescriptionThenRunsOnCreate) {
    TStoredForm* form = nullptr;
    // Only the variable is passed, so its type decides which class is created.
    Application->CreateForm(form);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Application->MainForm(), form);
    EXPECT_EQ(form->Name(), "StoredForm");
    EXPECT_EQ(form->Caption(), "Stored");
    EXPECT_EQ(form->ClientWidth(), 300);
    EXPECT_EQ(form->ClientHeight(), 200);
    ASSERT_NE(form->Panel1, nullptr);
    EXPECT_EQ(form->Panel1->Parent(), form);
    EXPECT_EQ(form->Panel1->BoundsRect(), Bounds(0, 0, 100, 200));
    EXPECT_EQ(form->Panel1->Color(), clYellow);
    EXPECT_EQ(form->Missing, nullptr);
    // FormCreate ran while no StoredData existed, so it saw its own components but a null
    // PopupMenu. Only creating the data module below completes the reference.
    EXPECT_EQ(form->Seen, (std::vector<std::string>{"create, fields bound", "reference waiting"}));

    // The other module arrives: the waiting reference resolves.
    TStoredData* data = nullptr;
    Application->CreateForm(data);
    EXPECT_TRUE(data->Created);
    EXPECT_EQ(form->PopupMenu(), data->Actions);
    // Width 741 and Height 479 come from the description; Left and Top are not stored there and
    // stay 0.
    EXPECT_EQ(data->DesignBounds(), Bounds(0, 0, 741, 479));
    EXPECT_EQ(Application->MainForm(), form); // a data module is no form

    // Freeing a component clears its field and the references to it.
    data->Actions->Free();
    EXPECT_EQ(data->Actions, nullptr);
    EXPECT_EQ(form->PopupMenu(), nullptr);
}

TEST_F(FormDescriptionTest, ItsEventsAreBoundToTheFormsMethods) {
    TStoredForm* form = nullptr;
    Application->CreateForm(form);
    form->Show();
    SetOrigin(form->Handle());
    Pump();
    // Centred on the 1920 x 1080 screen at the first show.
    TRect r;
    GetWindowRect(form->Handle(), &r);
    // The result is (810, 440), not the stored Left = 10 and Top = 20, because Position =
    // poScreenCenter wins.
    EXPECT_EQ(r, Bounds((1920 - 300) / 2, (1080 - 200) / 2, 300, 200));
    // Spot1 covers 10 to 30 in both directions inside Panel1, which sits in the form's corner, so
    // (15, 15) hits it.
    ClickAt(15, 15);
    EXPECT_EQ(form->Seen.back(), "click");
    // This point is inside Panel1 (100 x 200) but well below Spot1, so it shows the panel's own
    // colour.
    EXPECT_EQ(SurfaceColor(form->Handle(), 50, 150), clYellow);
}

TEST_F(FormDescriptionTest, WritingTheFormGivesItsDescriptionBack) {
    // The data module is created first so that the form's PopupMenu reference resolves and can be
    // written as StoredData.Actions.
    TStoredData* data = nullptr;
    Application->CreateForm(data);
    TOwnedPtr<TStoredForm> form(new TStoredForm(nullptr));
    String text = ComponentToText(form.get());
    // The leading spaces are part of the check: two for the form, four for Panel1 and six for
    // Spot1, so a property written at the wrong level is not found.
    for (const char* line :
         {"  PopupMenu = StoredData.Actions\n", "  ClientWidth = 300\n", "  OnCreate = FormCreate\n",
          "    Align = alLeft\n", "    Color = clYellow\n", "      OnClick = SpotClick\n"})
        EXPECT_NE(text.find(line), String::npos) << line << text;
    EXPECT_EQ(text.find("Anchors"), String::npos) << text;     // implied by the alignment
    // The line break and exactly two spaces limit the search to the form's own properties; Panel1
    // has a Width and a Color too, but indented by four.
    EXPECT_EQ(text.find("\n  Width ="), String::npos) << text; // a form stores its client size
    EXPECT_EQ(text.find("\n  Color"), String::npos) << text;   // clBtnFace is a form's default
    // Read back, the written text comes out the same again.
    UnregisterResource("TStoredForm", RT_RCDATA);
    RegisterResource("TStoredForm", RT_RCDATA, TBytes(text.begin(), text.end()));
    TOwnedPtr<TStoredForm> again(new TStoredForm(nullptr));
    // The stored text and the first written text may differ, since defaults are dropped. From then
    // on, reading and writing must change nothing.
    EXPECT_EQ(ComponentToText(again.get()), text);
    EXPECT_EQ(ComponentToText(data), String(kDataText));
}

TEST_F(FormDescriptionTest, ADescriptionFileServesWhenThereIsNoResource) {
    UnregisterResource("TStoredForm", RT_RCDATA);
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / "uicore_stored_form.dfm";
    {
        // The inner scope closes the stream, so the text is in the file before the form's
        // constructor opens it.
        std::ofstream out(file);
        out << kFormText;
    }
    RegisterDescriptionFile(TStoredForm::StaticClass(), file.string());
    TOwnedPtr<TStoredForm> form(new TStoredForm(nullptr));
    EXPECT_EQ(form->Caption(), "Stored");
    ASSERT_NE(form->Spot1, nullptr);
    // Registering again for the same class replaces the earlier path. A file that cannot be opened
    // must raise an error from the constructor, not give an empty form.
    RegisterDescriptionFile(TStoredForm::StaticClass(),
                            (fs::temp_directory_path() / "no_such_file.dfm").string());
    EXPECT_THROW(TOwnedPtr<TStoredForm>(new TStoredForm(nullptr)), EFOpenError);
    fs::remove(file);
}

// A window's backing surface holds all its pixels: a size beyond the surface limits is
// refused where it is set, so a description asking for one fails at its line.
TEST_F(FormDescriptionTest, AWindowTooLargeForASurfaceIsRefusedWhereItsSizeIsSet) {
    TOwnedPtr<TForm> form(new TForm(nullptr));
    // Taken before reading, because the message reports the outer size: the requested client width
    // plus the frame, and the height the form still has. ClientHeight stands on the third line and
    // is never reached.
    const int frameWidth = form->Width() - form->ClientWidth(), height = form->Height();
    try {
        ReadRootComponent(
            form.get(), "object F: TForm\n  ClientWidth = 100000\n  ClientHeight = 100000\nend\n", "Big.dfm");
        // Reached only if reading raised nothing, which would otherwise let the test pass without
        // checking the message.
        ADD_FAILURE();
    } catch (const EReadError& e) {
        EXPECT_EQ(e.Message(), "Big.dfm(2): Error reading F.ClientWidth: A window of " +
                                   IntToStr(100000 + frameWidth) + " x " + IntToStr(height) +
                                   " pixels is larger than a window surface can be");
    }
    form->SetBounds(0, 0, 300, 200);
    form->Show();
    Pump();
    // One side past the limit is enough for a refusal, however small the other is. The form is
    // already showing, and the bounds checked below prove that a refused size leaves the old one
    // in place.
    EXPECT_THROW(form->SetBounds(0, 0, MaxSurfaceSide + 1, 10), EOutOfResources);
    EXPECT_THROW(form->SetBounds(0, 0, 20000, 20000), EOutOfResources);
    EXPECT_EQ(form->BoundsRect(), Bounds(0, 0, 300, 200));
    // The window itself refuses such a size, and one made with it is not made.
    EXPECT_FALSE(SetWindowPos(form->Handle(), nullptr, 0, 0, 20000, 20000, SWP_NOZORDER));
    TRect r;
    GetWindowRect(form->Handle(), &r);
    EXPECT_EQ(r.Width(), 300);
    WNDCLASS wc;
    wc.lpszClassName = "SurfaceProbe";
    wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); };
    RegisterClass(wc);
    EXPECT_EQ(CreateWindowEx(0, "SurfaceProbe", "", WS_POPUP, 0, 0, 40000, 10, nullptr), nullptr);
    // The same class at a width of 400 succeeds, so the null above is due to the size and not to
    // the class registration.
    HWND fits = CreateWindowEx(0, "SurfaceProbe", "", WS_POPUP, 0, 0, 400, 10, nullptr);
    EXPECT_NE(fits, nullptr);
    // The window goes first, since a window class cannot be unregistered while a window of it
    // exists.
    DestroyWindow(fits);
    UnregisterClass("SurfaceProbe");
    // Children draw into their top-level window's surface and need none of their own.
    auto* child = new TTestControl(form.get());
    child->SetParent(form.get());
    EXPECT_NO_THROW(child->SetBounds(0, 0, 100000, 100000));
}

TEST_F(FormDescriptionTest, AFieldOfTheWrongClassIsAnError) {
    // Binding sits in Bind and not in the constructor, so the form is complete and owned by the
    // test when the exception comes. Thing is a TTestControl while the field wants a TTestGraphic,
    // and the form owns it, so it is freed along with the form.
    class TWrongForm : public TForm {
    public:
        explicit TWrongForm(TComponent* AOwner) : TForm(AOwner) {}
        void Bind() {
            auto* c = new TTestControl(this);
            c->SetName("Thing");
            Field(Wrong, "Thing");
            LoadDescription();
        }
        TTestGraphic* Wrong = nullptr;
    };
    TOwnedPtr<TWrongForm> form(new TWrongForm(nullptr));
    EXPECT_THROW(form->Bind(), EInvalidCast);
}

} // namespace
} // namespace vcl::test
