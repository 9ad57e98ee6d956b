/*
 * Runs the term lookup and the label components against a small terms file written to a temporary
 * resources folder. The language is picked from the system locale on first use of the terms, so
 * each test has to set the path, the file and the locale before it asks for anything. Labels then
 * take their text from the current language, with their parameters put in, and the last tests
 * cover a missing or broken file and the terms that ship with the build.
 */
#include "platform/i18n/localization.h"

#include <gtest/gtest.h>

#include "build/build_settings.h"
#include "platform/i18n/label_localizer.h"
#include "platform/i18n/system_locale.h"
#include "platform/resources/paths.h"
#include "platform/ui/text.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

using engine::Localization;

namespace {

// Each term lists its translations in the order of the languages above. A list may be shorter than
// the languages, as in "greeting", or hold an empty text, as in "only_english".
constexpr const char* kTerms = R"json({
  "languages": [{"name": "English", "code": "en"}, {"name": "Vietnamese", "code": "vi"},
                {"name": "Portuguese (Brazil)", "code": "pt-BR"}, {"name": "Portuguese", "code": "pt"}],
  "terms": {
    "notice": ["Notice", "Thông báo", "Aviso", "Aviso!"],
    "greeting": ["Hello {[NAME]}", "Xin chào {[NAME]}"],
    "only_english": ["Only English", ""]
  }
})json";

class LocalizationTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    engine::Paths::SetResourcesPath(dir_.path());
    dir_.Write("localization/terms.json", kTerms);
    // A fixed locale keeps the results independent of the machine that runs the tests.
    engine::SystemLocale::Set("en_US.UTF-8");
  }
  engine::Text* Label() { return engine::NewObject("Label")->AddComponent<engine::Text>(); }

  testing_support::TempDir dir_;
};

TEST_F(LocalizationTest, TheStartingLanguageFollowsTheSystemLocaleElseTheFirst) {
  // The full code is tried as well as the bare language: pt_BR finds pt-BR, while pt_PT has no
  // entry of its own and ends at pt, although pt-BR stands before it in the list. Encoding
  // suffixes and letter case do not matter, and an unmatched locale gets the first language.
  const std::pair<const char*, const char*> cases[] = {
      {"vi_VN.UTF-8", "Vietnamese"},
      {"en_GB", "English"},
      {"pt_BR.UTF-8", "Portuguese (Brazil)"},
      {"pt_PT", "Portuguese"},
      {"fr_FR.UTF-8", "English"},
      {"C", "English"},
      {"", "English"},
      {"VI", "Vietnamese"},
  };
  for (auto [locale, language] : cases) {
    Restart();  // the language is chosen when a run first uses the terms
    engine::SystemLocale::Set(locale);
    EXPECT_EQ(Localization::CurrentLanguage(), language) << locale;
  }
}

TEST_F(LocalizationTest, LookupExistenceAndParameters) {
  EXPECT_EQ(Localization::GetTranslation("notice"), "Notice");
  EXPECT_TRUE(Localization::TermExists("only_english"));
  EXPECT_FALSE(Localization::TermExists("nothing"));
  EXPECT_EQ(Localization::GetTranslation("nothing"), std::nullopt);
  // The language is accepted by its code here and by its name in other tests.
  ASSERT_TRUE(Localization::SetCurrentLanguage("vi"));
  EXPECT_EQ(Localization::GetTranslation("only_english"), std::nullopt) << "empty in this language";
  EXPECT_EQ(Localization::GetTranslation("greeting"), "Xin chào {[NAME]}");
  // Putting in A first gives "x{[B]}x{[B]} {[B]}", and B then fills the placeholders that came
  // with A's value too.
  EXPECT_EQ(Localization::ApplyParameters("{[A]}{[A]} {[B]}", {{"A", "x{[B]}"}, {"B", "y"}}), "xyxy y")
      << "one parameter after the other, in insertion order";
  EXPECT_EQ(Localization::ApplyParameters("{[A]}", {{"A", "{[A]}{[A]}"}}), "{[A]}{[A]}")
      << "a value holding its own placeholder is put in once";
  // An unknown language is refused and leaves the current one in place.
  EXPECT_FALSE(Localization::SetCurrentLanguage("Klingon"));
  EXPECT_EQ(Localization::CurrentLanguage(), "Vietnamese");
}

TEST_F(LocalizationTest, ABoundLabelFollowsTheLanguageAndKeepsItsParameters) {
  engine::Text* label = Label();
  auto* params = label->gameObject()->AddComponent<engine::LabelParameters>();
  // No localizer exists on the label yet; the value is picked up when the term is set below.
  params->SetParameterValue("NAME", "Mai", false);
  auto* binder = label->gameObject()->AddComponent<engine::LabelLocalizer>();
  binder->SetTerm("greeting");
  EXPECT_EQ(label->text, "Hello Mai");
  Localization::SetCurrentLanguage("Vietnamese");
  EXPECT_EQ(label->text, "Xin chào Mai");
  params->SetParameterValue("NAME", "Lan");
  EXPECT_EQ(label->text, "Xin chào Lan") << "a new value refreshes the label at once";
  EXPECT_EQ(params->GetParameterValue("NAME"), "Lan");

  // An inactive label catches up when it is shown again.
  label->gameObject()->SetActive(false);
  Localization::SetCurrentLanguage("English");
  EXPECT_EQ(label->text, "Xin chào Lan");
  label->gameObject()->SetActive(true);
  EXPECT_EQ(label->text, "Hello Lan");

  binder->SetTerm("only_english");
  Localization::SetCurrentLanguage("vi");
  EXPECT_EQ(label->text, "only_english") << "without a translation the term shows";
}

TEST_F(LocalizationTest, AMissingOrBrokenTermsFileLeavesTheTermsShowing) {
  // An empty content stands for no file at all; the other row is valid JSON whose languages have
  // the wrong type.
  for (const char* content : {"", "{\"languages\": 5}"}) {
    Restart();
    log().Clear();
    if (*content)
      dir_.Write("localization/terms.json", content);
    else
      std::filesystem::remove(dir_.path() / "localization/terms.json");
    engine::Text* label = Label();
    label->gameObject()->AddComponent<engine::LabelLocalizer>()->SetTerm("notice");
    EXPECT_EQ(label->text, "notice");
    EXPECT_EQ(Localization::CurrentLanguage(), "");
    // Both the label and CurrentLanguage have asked for the terms by now, yet the failure is
    // logged once.
    ASSERT_EQ(log().Errors().size(), 1u) << content;
    EXPECT_NE(log().Errors()[0].find("Localization terms 'localization/terms'"), std::string::npos);
  }
}

TEST(BuiltInTerms, HaveEnglish) {
  engine::Paths::SetResourcesPath(std::filesystem::path(build_settings::kBinaryDir) / "resources");
  engine::HeadlessDriver driver;
  engine::SystemLocale::Set("de_DE");
  EXPECT_EQ(Localization::Languages().front(), "English");
  EXPECT_EQ(Localization::CurrentLanguage(), "English") << "English is the first language";
  EXPECT_EQ(Localization::GetTranslation("notice"), "Notice");
}

}  // namespace
