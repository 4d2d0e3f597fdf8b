/*
 * Drives UIHandler's help dialog and its fill bar in a small world built afresh for each case.
 * Help creates the handler and gives it a dialog and a label, and AddCatalogue optionally adds the
 * component from which the help text is read. That component is found by its type name and filled
 * from JSON, so the tests need no header for it. The label starts with the text "old", so an
 * expected empty string proves that the handler cleared it.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeInfo.h"
#include "game/gameplay/UIHandler.h"
#include "tests/game/gameplay/HudFixture.h"

namespace {

using roadside::UIHandler;
using roadside::testing::HudFixture;

// Stands in for the car wash's level catalogue in worlds that have none: the help dialog reads
// the catalogue's current level by its registered field names.
struct HelpLine {
    std::string Name, Description;
    static void Bind(engine::RecordBuilder<HelpLine>& r) {
        r.field("Name", &HelpLine::Name);
        r.field("Description", &HelpLine::Description);
    }
};
struct Level {
    std::vector<HelpLine> Instructions;
    static void Bind(engine::RecordBuilder<Level>& r) { r.field("Instructions", &Level::Instructions); }
};
class StandInCatalogue : public engine::Component {
  public:
    Level CurrentLevel;
    static void Bind(engine::TypeBuilder<StandInCatalogue>& t) {
        t.field("CurrentLevel", &StandInCatalogue::CurrentLevel);
    }
};

const engine::TypeInfo& Catalogue() {
    if (const engine::TypeInfo* real = engine::TypeRegistry::Get().Find("LevelHandler")) return *real;
    return engine::TypeRegistry::Get().Register<StandInCatalogue>("LevelHandler");
}

struct Help {
    engine::World world;
    HudFixture hud{world};
    UIHandler* ui = nullptr;
    Help() {
        ui = hud.Object("UIHandler", true)->AddComponent<UIHandler>();
        ui->HelpDialog = hud.Object("HelpDialog");
        ui->HelpText = hud.Label("HelpText");
        ui->HelpText->SetText("old");
    }
    // Fills the component through its type's ReadFields, which works for whichever type Catalogue
    // returned. The ASSERT at the end leaves only this helper, so a failed load is recorded while
    // the calling test runs on.
    void AddCatalogue(const std::vector<std::string>& lines) {
        engine::Component* c = hud.Object("Levels", true)->AddComponent(Catalogue());
        engine::json level = {{"Instructions", engine::json::array()}};
        for (auto& l : lines) level["Instructions"].push_back({{"Name", "step"}, {"Description", l}});
        engine::LoadContext ctx;
        c->type().ReadFields(c, {{"CurrentLevel", level}}, ctx);
        ASSERT_FALSE(ctx.HasErrors()) << ctx.Errors().front();
    }
};

TEST(UIHandler, HelpShowsTheCurrentLevelsInstruction) {
    struct Case {
        const char* what;
        int index;  // -1: ShowHelpDialog before any ShowHelp
        const char* text;
    } cases[] = {{"dialog before any help", -1, "Aim at the car"},
                 {"second instruction", 1, "Hold to spray"},
                 {"past the list", 5, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Help h;
        h.AddCatalogue({"Aim at the car", "Hold to spray"});
        if (c.index < 0)
            h.ui->ShowHelpDialog();
        else
            h.ui->ShowHelp(c.index);
        EXPECT_TRUE(h.ui->HelpDialog->activeSelf());
        EXPECT_EQ(h.ui->HelpText->text(), c.text);
        // An index past the list is kept as given: with two lines, ShowHelp(5) leaves helpIndex at
        // 5 and the text empty.
        EXPECT_EQ(h.ui->helpIndex, c.index < 0 ? 0 : c.index);
    }
}

TEST(UIHandler, HelpWithoutACatalogueStillOpensTheDialog) {
    Help h;
    h.ui->ShowHelp(2);
    EXPECT_TRUE(h.ui->HelpDialog->activeSelf());
    EXPECT_EQ(h.ui->HelpText->text(), "");
}

TEST(UIHandler, FillBarCompletesTheWashProgressInATenthOfASecond) {
    Help h;
    h.ui->ProcessFill2 = h.hud.Object("ProcessFill2", true)->AddComponent<engine::Image>();
    h.ui->ProcessFill2->fillAmount = 0.3f;
    h.ui->FillBar();
    // The bar fills over several frames, not at once: it is still short of 1 after three frames
    // and full after eight in all.
    h.world.StepFrames(3);
    EXPECT_LT(h.ui->ProcessFill2->fillAmount, 1.0f);
    h.world.StepFrames(5);
    EXPECT_FLOAT_EQ(h.ui->ProcessFill2->fillAmount, 1.0f);
}

}  // namespace
