#pragma once

#include <optional>
#include <vector>

#include "online/email/email_data.h"
#include "platform/engine/run_static.h"

// The mail state behind the map's mail button: the new-mail flag and the
// last list, and the automatic force-set mail. A force-set mail is applied
// once per mail id, however often the server lists it (the applied ids are
// kept in the player's data).
class EmailManager {
 public:
  static inline engine::RunStatic<std::optional<std::vector<EmailData>>> listEmailData;
  static inline engine::RunStatic<bool> hasNewMail{[] { return false; }};

  // Refreshes the flag; every outcome ends with EmailUpdateEvent.
  static void CheckHasNewMail();
  // Refreshes the list (online only) and applies the first force-set mail
  // that needs no confirmation and was not applied before.
  static void FetchNewEmailData();
  static bool HasNewEmail() { return *hasNewMail; }

  // The mail's rewards, then its hotel states; false, changing nothing,
  // when this mail was applied before.
  static bool ApplyForceSet(EmailData& mail);
  static bool WasForceSetApplied(int emailId);
};
