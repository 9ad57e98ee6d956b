/*
 * Answers the game's protocol requests from stored accounts and mails, and can bend its replies
 * with scripted faults. Respond is the way in: it holds one lock for the whole request, logs it,
 * takes the protocol's next fault, lets Handle choose a handler and then lays the fault over the
 * JSON reply. A login comes first, since it binds the device to an account and RequestUser turns
 * away requests without that binding. Push merges uploads into the account and stamps it with a
 * time, and later logins compare that stamp to tell whether a device's progress continues the
 * server's.
 */
#include "game_server.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace game_server {

namespace {

// The first field of that name wins, and a missing field looks the same as an empty one.
std::string Get(const Fields& fields, const std::string& name) {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return "";
}

// The whole text must be a decimal number: "12" gives 12, while "12x", an empty text and a missing
// field all give 0.
int64_t GetInt(const Fields& fields, const std::string& name) {
  const std::string text = Get(fields, name);
  char* end = nullptr;
  const long long v = std::strtoll(text.c_str(), &end, 10);
  return (text.empty() || !end || *end) ? 0 : v;
}

// For stored or optional text: broken JSON and JSON that is not an object both read as an empty
// object, so callers need no error path.
json::Value ParseObject(const std::string& text) {
  if (text.empty()) return json::Value::object();
  try {
    json::Value v = json::Parse(text);
    return v.is_object() ? v : json::Value::object();
  } catch (const json::JsonError&) {
    return json::Value::object();
  }
}

// Status "0" marks success and "1" a refusal; both are sent as text, not as numbers.
json::Value Envelope(const char* status, json::Value data, const std::string& msg = "") {
  json::Value e = json::Value::object();
  e["status"] = status;
  e["msg"] = msg;
  e["data"] = std::move(data);
  return e;
}

json::Value Refusal(const std::string& msg, json::Value data = json::Value::object()) {
  return Envelope("1", std::move(data), msg);
}

bool UnusableDeviceId(const std::string& id) {
  return id.empty() || id == "Default" || id == "=" || id == "AndroidDefault";
}

// Applies one upload text to the stored copy: a changes-only member (a
// text holding {"ch": {...}, "del": [...]}) updates the category, a full
// member ({"ch": text of the whole dictionary}) replaces it.
std::string MergeSync(const std::string& allData, const std::string& dataSync) {
  // The stored copy is read leniently but the upload strictly: a bad member throws, and as the
  // work is done on a local value the caller's text stays as it was.
  json::Value stored = ParseObject(allData);
  const json::Value upload = json::Parse(dataSync);
  if (!upload.is_object()) throw json::JsonError("data_sync is not a JSON object");
  for (auto it = upload.begin(); it != upload.end(); ++it) {
    const std::string& category = it.key();
    const json::Value& value = it.value();
    if (value.is_object()) {
      auto ch = value.find("ch");
      if (ch == value.end() || !ch->is_string()) throw json::JsonError("full member " + category + " has no text");
      // Parsing before storing makes a broken text throw here instead of replacing a good
      // category.
      const json::Value whole = json::Parse(ch->get<std::string>());
      stored[category] = whole.dump();
    } else if (value.is_string()) {
      const json::Value record = json::Parse(value.get<std::string>());
      if (!record.is_object()) throw json::JsonError("member " + category + " is not a record");
      // A category not stored yet starts empty. With {"a":1,"b":2} stored, a record
      // {"ch":{"a":5},"del":["b"]} leaves {"a":5}.
      json::Value dict = stored.contains(category) && stored[category].is_string()
                             ? ParseObject(stored[category].get<std::string>())
                             : json::Value::object();
      if (auto ch = record.find("ch"); ch != record.end() && ch->is_object())
        for (auto c = ch->begin(); c != ch->end(); ++c) dict[c.key()] = c.value();
      // Deletions run after changes, so a name present in both ends up removed.
      if (auto del = record.find("del"); del != record.end() && del->is_array())
        for (const json::Value& name : *del)
          if (name.is_string()) dict.erase(name.get<std::string>());
      // Each category is kept as the text of its dictionary, not as a nested object; StoredInt
      // relies on that and parses a second time.
      stored[category] = dict.dump();
    } else {
      throw json::JsonError("member " + category + " is neither a record text nor a full member");
    }
  }
  return stored.dump();
}

// An int of a member's stored dictionary text; 0 when absent.
int64_t StoredInt(const json::Value& allData, const std::string& category, const char* name) {
  auto it = allData.find(category);
  if (it == allData.end() || !it->is_string()) return 0;
  const json::Value dict = ParseObject(it->get<std::string>());
  auto v = dict.find(name);
  return v != dict.end() && v->is_number_integer() ? v->get<int64_t>() : 0;
}

// The device's progress ("basic_info": gems and each hotel's coins) differs
// from the server's copy.
bool ProgressDiffers(const User& user, const std::string& basicInfo) {
  const json::Value basic = ParseObject(basicInfo);
  const json::Value stored = ParseObject(user.allData);
  // Anything but an integer counts as 0, so a value absent on one side equals a 0 on the other.
  auto number = [](const json::Value& v) { return v.is_number_integer() ? v.get<int64_t>() : 0; };
  if (number(basic.value("pg", json::Value(0))) != StoredInt(stored, "cr_i", "pg")) return true;
  for (auto it = basic.begin(); it != basic.end(); ++it) {
    if (!it.key().starts_with("coin_")) continue;
    // Skips the 5 characters of "coin_": "coin_3" is compared with "pc" in the stored category
    // "hot_3_i". Only hotels the device names are compared.
    if (number(it.value()) != StoredInt(stored, "hot_" + it.key().substr(5) + "_i", "pc")) return true;
  }
  return false;
}

std::string TextMember(const json::Value& object, const char* key) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string DeviceNameOf(const Fields& f) { return TextMember(ParseObject(Get(f, "client_info")), "device_name"); }

// The device's last accepted push is one this account handed out: its
// progress continues the server's, however many replies it missed.
bool SameLineage(const User& user, const std::string& lastTimeSync) {
  // Without this test a device that never synced would match an account that has no stamp yet.
  if (lastTimeSync.empty()) return false;
  if (lastTimeSync == user.lastTimeSync) return true;
  try {
    // A history that cannot be parsed matches nothing, which leaves the decision to
    // ProgressDiffers.
    const json::Value history = user.syncHistory.empty() ? json::Value::array() : json::Parse(user.syncHistory);
    for (const json::Value& t : history)
      if (t.is_string() && t.get<std::string>() == lastTimeSync) return true;
  } catch (const json::JsonError&) {
  }
  return false;
}

void Remember(User& user, const std::string& lastTimeSync) {
  // Bounds the stored history. The oldest stamps go first, and a device still holding a dropped
  // one no longer counts as the same lineage.
  constexpr size_t kKept = 200;
  json::Value history = json::Value::array();
  try {
    if (!user.syncHistory.empty()) history = json::Parse(user.syncHistory);
  } catch (const json::JsonError&) {
  }
  if (!history.is_array()) history = json::Value::array();
  // Stamps have a resolution of one second, so two pushes within a second give the same text,
  // which is kept once.
  if (history.empty() || history.back() != json::Value(lastTimeSync)) history.push_back(lastTimeSync);
  while (history.size() > kKept) history.erase(history.begin());
  user.syncHistory = history.dump();
}

// An account that never pushed, one with unreadable data and one holding "{}" all count as having
// no progress.
bool HasProgress(const User& user) { return !ParseObject(user.allData).empty(); }

// The read flag comes from the user's own state, because a mail with userId 0 is shared by
// everyone.
json::Value MailJson(const Mail& m, const MailState& state) {
  json::Value j = json::Value::object();
  j["id"] = m.id;
  j["title"] = m.title;
  j["content"] = m.content;
  j["time_send"] = m.timeSend;
  j["sent_by"] = m.sentBy;
  j["expire_time"] = m.expireTime;
  j["email_type"] = m.type;
  j["is_read"] = state.read ? 1 : 0;
  j["gift"] = m.gift;
  j["is_for_all"] = m.userId == 0 ? 1 : 0;
  j["tracking_location"] = m.trackingLocation;
  return j;
}

// Fixed-width fields from year down to second make these texts sort in time order, which the
// expiry test in MailAction needs.
std::string UtcNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
  return buf;
}

std::string Describe(const std::string& protocol, const Fields& fields) {
  std::string line = "POST /apix/" + protocol;
  for (const auto& [k, v] : fields) {
    line += " " + k + "=";
    // Keeps log lines short: a value of 500 bytes shows its first 120 and then "...(500 bytes)".
    line += v.size() > 120 ? v.substr(0, 120) + "...(" + std::to_string(v.size()) + " bytes)" : v;
  }
  return line;
}

}  // namespace

std::string LoggedRequest::Field(const std::string& name) const { return Get(fields, name); }

GameServer::GameServer(const std::filesystem::path& database, Options options)
    : GameServer(database, options, &UtcNow) {}

GameServer::GameServer(const std::filesystem::path& database, Options options, std::function<std::string()> clock)
    : store_(database), options_(options), clock_(std::move(clock)) {}

// Takes no lock, because handlers call it while Respond already holds the mutex, which is not
// recursive.
std::string GameServer::Now() const { return clock_(); }

void GameServer::AddFault(const std::string& protocol, Fault fault) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Faults of one protocol queue up and are used in the order they were added.
  faults_[protocol].push_back(std::move(fault));
}

void GameServer::ClearFaults() {
  std::lock_guard<std::mutex> lock(mutex_);
  faults_.clear();
}

std::vector<LoggedRequest> GameServer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Returns a copy, so the caller can read it while further requests are being logged.
  return requests_;
}

void GameServer::SetLogger(std::function<void(const std::string&)> logger) {
  std::lock_guard<std::mutex> lock(mutex_);
  logger_ = std::move(logger);
}

Reply GameServer::Respond(const std::string& protocol, const Fields& received) {
  // Held until the reply is built, so one request's read, change and save of an account cannot
  // interleave with another's.
  std::lock_guard<std::mutex> lock(mutex_);
  // Only this copy is blanked. The handler gets the received fields, since LoginByCloud must see
  // whether a token came.
  Fields fields = received;
  for (auto& [k, v] : fields)
    if (k == "token") v.clear();  // a credential: never kept or written
  requests_.push_back({protocol, fields});
  // Runs under the lock, so a logger that calls Requests or AddFault on this server would
  // deadlock.
  if (logger_) logger_(Describe(protocol, fields));

  std::optional<Fault> fault;
  if (auto it = faults_.find(protocol); it != faults_.end() && !it->second.empty()) {
    Fault& next = it->second.front();
    // Copied before the pop below, which destroys the queued fault. With times 2 it serves two
    // requests and then leaves; with -1 it is never popped, and faults queued behind it wait until
    // ClearFaults.
    fault = next;
    if (next.times > 0 && --next.times == 0) it->second.pop_front();
  }

  Reply reply;
  json::Value body;
  bool known = true;
  try {
    // An unhandled fault skips the handler altogether, so the store stays untouched even if the
    // fault then sets status "0".
    body = fault && !fault->handled ? Refusal("not handled") : Handle(protocol, received, known);
  } catch (const std::exception& e) {
    // A failure in a handler or the store becomes an ordinary refusal, so the client still gets a
    // JSON reply.
    body = Refusal(std::string("server error: ") + e.what());
  }
  if (!known) {
    reply.httpStatus = 404;
    reply.body = "unknown protocol";
    return reply;
  }
  if (fault) {
    // Order matters: status and data are replaced first, then the patch is laid over whichever
    // data resulted.
    if (fault->status) body["status"] = *fault->status;
    if (fault->data) body["data"] = *fault->data;
    if (!fault->dataPatch.empty()) {
      // Some replies carry a list as data, such as the mail list; a patch needs an object, so the
      // list is dropped.
      if (!body["data"].is_object()) body["data"] = json::Value::object();
      for (auto it = fault->dataPatch.begin(); it != fault->dataPatch.end(); ++it) body["data"][it.key()] = it.value();
    }
    reply.httpStatus = fault->httpStatus;
    reply.delaySeconds = fault->delaySeconds;
    reply.dropConnection = fault->dropConnection;
  }
  // A scripted body wins over all the edits above, and an empty one counts as given.
  reply.body = fault && fault->body ? *fault->body : body.dump();
  return reply;
}

// Sets known to false for a protocol it does not serve, which Respond turns into a 404 instead of
// a JSON refusal.
json::Value GameServer::Handle(const std::string& protocol, const Fields& f, bool& known) {
  known = true;
  if (protocol == "user_login_by_device_id") return LoginByDevice(f);
  if (protocol == "user_login_by_cloud_username") return LoginByCloud(f);
  if (protocol == "user_sync_data") return Push(f);
  if (protocol == "email_user_get") return MailList(f);
  if (protocol == "email_user_check_has_mail") return HasMail(f);
  if (protocol == "email_user_read" || protocol == "email_user_claim_gift" ||
      protocol == "email_user_claim_force_set" || protocol == "email_user_claim_force_set_success")
    return MailAction(protocol, f);
  if (protocol == "utc") return Tester(f);
  if (protocol == "event_popup_get") return Envelope("0", json::Value::array());
  known = false;
  return {};
}

json::Value GameServer::LoginReply(const User& user, const Fields& f, bool firstLoginCloud) {
  json::Value data = json::Value::object();
  data["user_id"] = user.id;
  data["fullname"] = user.fullName;
  data["server_time"] = Now();
  data["sync_last_time"] = user.lastTimeSync;
  data["last_time_sync"] = user.lastTimeSync;
  data["other_info"] = user.otherInfo.empty() ? "{}" : user.otherInfo;
  data["need_pull"] = 0;
  data["need_force_push"] = 0;
  data["show_choice_popup"] = 0;
  data["need_create_new_device"] = 0;
  data["is_first_login_cloud"] = firstLoginCloud ? 1 : 0;
  data["relogin_cloud_as_new"] = 0;
  data["avatar_id"] = 0;
  data["avatar_url"] = "";
  data["start_version"] = "";
  const std::string basicInfo = Get(f, "basic_info");
  // Three outcomes. With nothing stored, the device is told to push. If its stamp is in the
  // account's history, or its gems and coins equal the server's, all flags stay 0. Otherwise the
  // player chooses: with 50 gems stored, a device with 80 and an unknown stamp gets the popup, but
  // with a remembered stamp it does not.
  if (!HasProgress(user)) {
    data["need_force_push"] = 1;
  } else if (!SameLineage(user, TextMember(ParseObject(basicInfo), "last_time_sync")) &&
             ProgressDiffers(user, basicInfo)) {
    // This device holds other progress than the server's, not grown from it: the player chooses.
    data["show_choice_popup"] = 1;
    data["all_data"] = user.allData;
  }
  return Envelope("0", std::move(data));
}

json::Value GameServer::LoginByDevice(const Fields& f) {
  const std::string device = Get(f, "device_id");
  if (UnusableDeviceId(device)) {
    json::Value data = json::Value::object();
    // Tells the client to make itself a new id; no account is created or bound for this one.
    data["need_create_new_device"] = 1;
    return Refusal("unusable device id", std::move(data));
  }
  std::optional<User> user = store_.FindUser(store_.DeviceUser(device));
  if (!user) user = store_.FindUser(store_.CreateUser("", ""));
  // Done at every login, for old and new accounts alike, because RequestUser checks this binding
  // on later requests.
  store_.BindDevice(device, user->id, DeviceNameOf(f));
  return LoginReply(*user, f, false);
}

json::Value GameServer::LoginByCloud(const Fields& f) {
  const std::string device = Get(f, "device_id");
  const std::string socialId = Get(f, "username");
  if (Get(f, "token").empty() || socialId.empty()) return Refusal("no social account");
  bool first = false;
  std::optional<User> user = store_.FindUserBySocialId(socialId);
  if (!user) {
    first = true;
    // The device's own account becomes the social one, unless it is another's.
    std::optional<User> own = store_.FindUser(store_.DeviceUser(device));
    // Taking over the device's account keeps the progress already pushed under it. One that
    // already has a social id is left alone, and a new account is created instead.
    if (own && own->socialId.empty()) {
      own->socialId = socialId;
      own->fullName = Get(f, "fullname");
      store_.SaveUser(*own);
      user = own;
    } else {
      user = store_.FindUser(store_.CreateUser(socialId, Get(f, "fullname")));
    }
  }
  // Ties the device to the social account, even if it was using another one before.
  store_.BindDevice(device, user->id, DeviceNameOf(f));
  return LoginReply(*user, f, first);
}

std::optional<User> GameServer::RequestUser(const Fields& f) {
  const int64_t userId = GetInt(f, "user_id");
  // The id alone is not enough: the device must be bound to that same account. A missing or
  // malformed user_id reads as 0 and is refused.
  if (userId <= 0 || store_.DeviceUser(Get(f, "device_id")) != userId) return std::nullopt;
  return store_.FindUser(userId);
}

json::Value GameServer::Push(const Fields& f) {
  std::optional<User> user = RequestUser(f);
  if (!user) {
    json::Value data = json::Value::object();
    data["need_relogin"] = 1;
    return Refusal("unknown account or device", std::move(data));
  }
  const std::string device = Get(f, "device_id");
  const bool force = Get(f, "is_force_update") == "1";
  // Refuses only when another device pushed last and this one has not seen that push. If A pushed
  // at T2, B is refused while it holds T1 but accepted with T2, and A is accepted with either. A
  // forced push skips the test, which lets the device's choice win.
  if (!force && !user->lastDevice.empty() && user->lastDevice != device &&
      Get(f, "last_time_sync") != user->lastTimeSync) {
    // Another device pushed since this one last synced.
    json::Value data = json::Value::object();
    data["show_choice_popup"] = 1;
    data["need_relogin"] = 0;
    data["all_data"] = user->allData;
    data["last_time_sync"] = user->lastTimeSync;
    data["other_info"] = user->otherInfo.empty() ? "{}" : user->otherInfo;
    return Refusal("another device pushed", std::move(data));
  }
  try {
    // Changes only the local user; when the merge throws, nothing has been saved and the stamp
    // stays the same.
    user->allData = MergeSync(user->allData, Get(f, "data_sync"));
  } catch (const std::exception& e) {
    return Refusal(std::string("data_sync refused: ") + e.what());
  }
  user->lastTimeSync = Now();
  // The stamp must enter the history before the save. If the reply is then lost, a device holding
  // an earlier remembered stamp still counts as the same lineage.
  Remember(*user, user->lastTimeSync);
  user->lastDevice = device;
  json::Value other = json::Value::object();
  // Names the device that pushed last; a device refused later gets this with the popup.
  other["device_name"] = store_.DeviceName(device);
  user->otherInfo = other.dump();
  store_.SaveUser(*user);
  json::Value data = json::Value::object();
  data["show_choice_popup"] = 0;
  data["need_relogin"] = 0;
  data["last_time_sync"] = user->lastTimeSync;
  return Envelope("0", std::move(data));
}

// The common filter of MailList and HasMail, so that the unread count covers no mail the list
// hides.
std::vector<Mail> GameServer::Listed(int64_t userId) {
  std::vector<Mail> out;
  for (const Mail& m : store_.MailsFor(userId)) {
    const bool forceSet = m.type == 3 || m.type == 4;
    // Types 3 and 4 vanish once reported applied, unless the option keeps them; other types stay
    // listed whatever their state.
    if (forceSet && store_.State(m.id, userId).done && !options_.keepListingAppliedForceSet) continue;
    out.push_back(m);
  }
  return out;
}

json::Value GameServer::MailList(const Fields& f) {
  std::optional<User> user = RequestUser(f);
  if (!user) return Refusal("unknown account or device");
  json::Value list = json::Value::array();
  for (const Mail& m : Listed(user->id)) list.push_back(MailJson(m, store_.State(m.id, user->id)));
  return Envelope("0", std::move(list));
}

json::Value GameServer::HasMail(const Fields& f) {
  std::optional<User> user = RequestUser(f);
  if (!user) return Refusal("unknown account or device");
  int unread = 0;
  for (const Mail& m : Listed(user->id))
    if (m.type != 4 && !store_.State(m.id, user->id).read) ++unread;
  json::Value data = json::Value::object();
  data["has_email"] = unread;
  return Envelope("0", std::move(data));
}

json::Value GameServer::MailAction(const std::string& protocol, const Fields& f) {
  std::optional<User> user = RequestUser(f);
  if (!user) return Refusal("unknown account or device");
  std::optional<Mail> mail = store_.FindMail(GetInt(f, "email_id"));
  // A mail addressed to another user gets the same answer as one that does not exist.
  if (!mail || (mail->userId != 0 && mail->userId != user->id)) return Refusal("no such mail");
  MailState state = store_.State(mail->id, user->id);
  if (protocol == "email_user_read") {
    state.read = true;
  } else if (protocol == "email_user_claim_gift") {
    if (mail->type != 1) return Refusal("not a gift");
    if (state.claimed) return Refusal("claimed already");
    // Compared as text, so the expiry must use the format of Now. A mail is expired from its very
    // second on: "2030/01/01 00:00:00" is refused at exactly that time.
    if (!mail->expireTime.empty() && mail->expireTime <= Now()) return Refusal("expired");
    state.claimed = true;
  } else if (protocol == "email_user_claim_force_set") {
    if (mail->type != 3) return Refusal("not a force-set mail");
    if (state.claimed) return Refusal("claimed already");
    // Claimed is not yet done: the mail stays listed until the client reports success through the
    // last branch.
    state.claimed = true;
  } else {
    // The success report needs no earlier claim, and repeating it sets the same flags again. Type
    // 4 is accepted only here, as it has no claim step.
    if (mail->type != 3 && mail->type != 4) return Refusal("not a force-set mail");
    state.claimed = true;
    state.done = true;
  }
  // Reached only when no check refused, so a refused action leaves the stored state unchanged.
  store_.SetState(mail->id, user->id, state);
  return Envelope("0", json::Value::object());
}

// Looks at the device id alone, so it also answers before any login.
json::Value GameServer::Tester(const Fields& f) {
  json::Value data = json::Value::object();
  data["t"] = store_.IsTester(Get(f, "device_id")) ? 1 : 0;
  return Envelope("0", std::move(data));
}

}  // namespace game_server
