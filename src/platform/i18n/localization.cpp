/*
 * Loads the languages and terms on first use, chooses the current language and keeps bound labels
 * translated. Lookups go through Loaded, which tries the terms file once per run. The current
 * language is an index that selects both the language record and the text within each term.
 * Enabled LabelLocalizers enter themselves in the shared State, so that SetCurrentLanguage can
 * have each rewrite its label.
 */
#include "platform/i18n/localization.h"

#include <cctype>

#include "platform/core/log.h"
#include "platform/engine/object.h"
#include "platform/engine/run_static.h"
#include "platform/i18n/label_localizer.h"
#include "platform/i18n/system_locale.h"
#include "platform/json/record.h"
#include "platform/resources/resource_provider.h"
#include "platform/ui/text.h"

namespace engine {

namespace {

struct LanguageRecord {
  std::string name;
  std::string code;
  JSON_FIELDS_BEGIN(LanguageRecord)
  JSON_FIELD(name)
  JSON_FIELD(code)
  JSON_FIELDS_END
};

struct TermsFile {
  std::vector<LanguageRecord> languages;
  // Text i of a term belongs to languages[i]; a list may be shorter than the languages, which
  // GetTranslation checks.
  json::OrderedMap<std::string, std::vector<std::string>> terms;
  JSON_FIELDS_BEGIN(TermsFile)
  JSON_FIELD(languages)
  JSON_FIELD(terms)
  JSON_FIELDS_END
};

struct State {
  bool loaded = false;
  TermsFile file;
  // Index into file.languages, or -1 when there are none.
  int current = -1;
  // Added by OnEnable and removed by OnDisable; a Ref can be empty, so users test it first.
  std::vector<Ref<LabelLocalizer>> binders;
};
RunStatic<State> gState;

std::string Lower(std::string s) {
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "vi_VN.UTF-8" -> "vi-vn"; "C" and "POSIX" name no language.
std::string LocaleTag(std::string locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  for (char& c : locale)
    if (c == '_') c = '-';
  locale = Lower(locale);
  return locale == "c" || locale == "posix" ? "" : locale;
}

// The full tag is tried on all languages before the primary part, so a regional match wins
// whatever the order: with codes "pt" and "pt-BR", "pt_BR.UTF-8" picks the second. "fr_CA" finds
// "fr" in the second pass. No match gives the first language.
int LanguageForLocale(const TermsFile& f, const std::string& locale) {
  std::string tag = LocaleTag(locale);
  if (tag.empty()) return f.languages.empty() ? -1 : 0;
  std::string primary = tag.substr(0, tag.find('-'));
  for (size_t i = 0; i < f.languages.size(); ++i)
    if (Lower(f.languages[i].code) == tag) return static_cast<int>(i);
  for (size_t i = 0; i < f.languages.size(); ++i)
    if (Lower(f.languages[i].code) == primary) return static_cast<int>(i);
  return f.languages.empty() ? -1 : 0;
}

State& Loaded() {
  State& s = gState.get();
  if (s.loaded) return s;
  // Set before reading, so a missing or malformed file is not read and logged again on each call.
  s.loaded = true;
  auto text = ResourceProvider::LoadText(Localization::kTermsPath);
  if (!text) {
    Log::Error(std::string("Localization terms '") + Localization::kTermsPath + "' are missing.");
  } else {
    try {
      if (auto f = json::FromText<TermsFile>(*text)) s.file = std::move(*f);
    } catch (const json::JsonError& e) {
      Log::Error(std::string("Localization terms '") + Localization::kTermsPath + "' couldn't be read: " + e.what());
      s.file = {};
    }
  }
  // Also runs after a failed read, where the empty list gives -1. The locale is consulted only
  // here, so a later SystemLocale::Set does not change the language of this run.
  s.current = LanguageForLocale(s.file, SystemLocale::Get());
  return s;
}

}  // namespace

std::string Localization::CurrentLanguage() {
  State& s = Loaded();
  return s.current < 0 ? "" : s.file.languages[static_cast<size_t>(s.current)].name;
}

std::string Localization::CurrentLanguageCode() {
  State& s = Loaded();
  return s.current < 0 ? "" : s.file.languages[static_cast<size_t>(s.current)].code;
}

bool Localization::SetCurrentLanguage(const std::string& nameOrCode) {
  State& s = Loaded();
  for (size_t i = 0; i < s.file.languages.size(); ++i) {
    const LanguageRecord& l = s.file.languages[i];
    // Compared exactly, unlike the locale match, which ignores case; the first language that fits
    // wins.
    if (l.name != nameOrCode && l.code != nameOrCode) continue;
    s.current = static_cast<int>(i);
    // The loop runs over a copy, so a change to the list while labels are rewritten cannot
    // invalidate its iterators.
    auto binders = s.binders;
    for (const auto& b : binders)
      if (LabelLocalizer* l2 = b.get()) l2->OnLocalize();
    return true;
  }
  return false;
}

std::vector<std::string> Localization::Languages() {
  std::vector<std::string> out;
  for (const auto& l : Loaded().file.languages) out.push_back(l.name);
  return out;
}

std::optional<std::string> Localization::GetTranslation(const std::string& term) {
  State& s = Loaded();
  const auto* texts = s.file.terms.get(term);
  // With current at 2, a term holding two texts has no translation.
  if (!texts || s.current < 0 || static_cast<size_t>(s.current) >= texts->size()) return std::nullopt;
  const std::string& t = (*texts)[static_cast<size_t>(s.current)];
  if (t.empty()) return std::nullopt;
  return t;
}

bool Localization::TermExists(const std::string& term) { return Loaded().file.terms.contains(term); }

std::string Localization::ReplaceParameter(std::string text, const std::string& name, const std::string& value) {
  const std::string placeholder = "{[" + name + "]}";
  // The search resumes behind the inserted value, so a value that contains its own placeholder
  // cannot loop forever. In "Level {[LEVEL]}" with value "12", the match is at 6 and the search
  // goes on from 8.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
  return text;
}

std::string Localization::ApplyParameters(std::string text, const LocalizationParams& params) {
  // Each pass works on the result of the last, so a value holding the placeholder of a later
  // parameter gets that filled in too.
  for (const auto& [name, value] : params) text = ReplaceParameter(std::move(text), name, value);
  return text;
}

// ------------------------------------------------------------ label binder

void LabelLocalizer::SetTerm(const std::string& newTerm) {
  term = newTerm;
  OnLocalize();
}

void LabelLocalizer::OnLocalize() {
  Text* label = GetComponent<Text>();
  if (!label) return;
  // Without a translation the term shows as it is, parameters and all.
  std::optional<std::string> text = Localization::GetTranslation(term);
  if (!text) {
    label->text = term;
    return;
  }
  if (auto* params = GetComponent<LabelParameters>()) text = Localization::ApplyParameters(*text, params->parameters);
  label->text = *text;
}

void LabelLocalizer::OnEnable() {
  Loaded().binders.emplace_back(this);
  // The language may have changed while the label was disabled and not in the list, so it is
  // written at once.
  OnLocalize();
}

void LabelLocalizer::OnDisable() {
  // Empty references are swept out along with this one.
  std::erase_if(Loaded().binders, [this](const Ref<LabelLocalizer>& b) { return !b || b.get() == this; });
}

void LabelParameters::SetParameterValue(const std::string& name, const std::string& value, bool localize) {
  parameters.insert_or_assign(name, value);
  // With false, a caller can set several parameters and refresh once with the last, so the label
  // does not show a half-filled text.
  if (!localize) return;
  if (auto* binder = GetComponent<LabelLocalizer>()) binder->OnLocalize();
}

std::optional<std::string> LabelParameters::GetParameterValue(const std::string& name) const {
  const std::string* v = parameters.get(name);
  return v ? std::optional<std::string>(*v) : std::nullopt;
}

}  // namespace engine
