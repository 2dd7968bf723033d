// SPDX-License-Identifier: MIT
// The standard controls gallery in the three looks the controls paint: the system style
// without the visual theme (the classic look), a dark custom style, and the built-in
// visual theme. Regenerate with KIV_UPDATE_GOLDEN=1 (see support/Golden.h).
#include "support/Golden.h"
#include "support/UiTestSupport.h"

#include "demo/ControlGallery.h"
#include "platform/ui/styles/StyleManager.h"
#include "platform/ui/themes/UxTheme.h"

namespace vcl::test {
namespace {

class ControlGalleryGoldenTest : public TUiTest {
protected:
    void SetUp() override {
        TUiTest::SetUp();
        FThemes = VisualThemesAvailable();
    }
    void TearDown() override {
        TStyleManager::SetStyle("Windows");
        if (TCustomStyleServices* dark = TStyleManager::Style(ControlGalleryDarkStyleName))
            TStyleManager::UnRegisterStyle(dark);
        SetVisualThemesAvailable(FThemes);
        TUiTest::TearDown();
    }
    void ExpectGallery(const char* golden) {
        TOwnedPtr<TForm> form(CreateControlGalleryForm(nullptr));
        form->SetPosition(poDesigned);
        form->SetLeft(40);
        form->SetTop(30);
        form->Show();
        Pump();
        TSurface surface = GetWindowSurface(form->Handle());
        ASSERT_EQ(surface.Width, 819);
        ASSERT_EQ(surface.Height, 565);
        EXPECT_GOLDEN(surface, golden);
    }

private:
    bool FThemes = true;
};

TEST_F(ControlGalleryGoldenTest, SystemStyle) {
    SetVisualThemesAvailable(false);
    ExpectGallery("ui/gallery-system");
}

TEST_F(ControlGalleryGoldenTest, DarkCustomStyle) {
    SetVisualThemesAvailable(false);
    TStyleManager::LoadFromText(ControlGalleryDarkStyle(), "gallery-dark");
    TStyleManager::SetStyle(ControlGalleryDarkStyleName);
    ExpectGallery("ui/gallery-dark");
}

TEST_F(ControlGalleryGoldenTest, Themed) {
    SetVisualThemesAvailable(true);
    ExpectGallery("ui/gallery-themed");
}

} // namespace
} // namespace vcl::test
