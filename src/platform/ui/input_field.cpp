/*
 * Keeps the stored text, the label and the keyboard focus of a text entry in step. Typing and
 * deleting both go through set_text, which cuts, stores, redraws and then notifies. The event
 * system holds the focus; editing_ only remembers that an edit has begun, so that its end is
 * reported once.
 */
#include "platform/ui/input_field.h"

#include "platform/engine/engine.h"
#include "platform/ui/event_system.h"

namespace engine {

namespace {
// Byte length of the first `count` code points of a UTF-8 text.
size_t PrefixBytes(const std::string& s, int count) {
  size_t i = 0;
  for (int n = 0; i < s.size() && n < count; ++n) {
    // Bytes of the form 10xxxxxx belong to the code point just begun, so a cut never splits one:
    // "né!" with a count of 2 gives 3 bytes.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return i;
}
}  // namespace

void InputField::SetTextWithoutNotify(std::string value) {
  if (characterLimit > 0) value.resize(PrefixBytes(value, characterLimit));
  text_ = std::move(value);
  Refresh();
}

void InputField::set_text(std::string value) {
  std::string before = text_;
  SetTextWithoutNotify(std::move(value));
  // Compared after the cut, so typing into a full field raises no event.
  if (text_ != before) onValueChanged.Invoke(text_);
}

bool InputField::isFocused() const {
  Engine* e = Engine::Current();
  EventSystem* es = e ? e->FindExtension<EventSystem>() : nullptr;
  return es && es->focusedField() == this;
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  EventSystem::Current().SetFocusedField(this);
  // Read back from the event system, so an edit begins only if the field really got the focus.
  editing_ = isFocused();
}

void InputField::DeactivateInputField() {
  EventSystem& es = EventSystem::Current();
  if (es.focusedField() == this) {
    es.SetFocusedField(nullptr);  // comes back here once the focus has gone
    return;
  }
  if (!editing_) return;
  // Cleared before the listeners run, so one that deactivates the field again does not cause a
  // second end-edit event.
  editing_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::AppendText(std::string_view utf8) {
  if (!isFocused()) return;
  set_text(text_ + std::string(utf8));
}

void InputField::Backspace() {
  if (!isFocused() || text_.empty()) return;
  size_t i = text_.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
  set_text(text_.substr(0, i));
}

void InputField::OnPointerClick(PointerEventData& data) { ActivateInputField(); }

void InputField::OnDisable() {
  if (isFocused()) DeactivateInputField();
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->set_enabled(text_.empty());
}

}  // namespace engine
