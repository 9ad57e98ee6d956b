#pragma once

// The in-game mail. Minimal until mail lands: there is never new mail, and
// a refresh asks nothing (so no EmailUpdateEvent follows).
class EmailManager {
 public:
  static bool HasNewEmail() { return false; }
  static void CheckHasNewMail() {}
  static void FetchNewEmailData() {}
};
