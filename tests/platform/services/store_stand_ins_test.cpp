// The store's stand-ins on this machine: the product catalogue and the
// purchase gateway with its confirmation, tapped through the hit test.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../ui/ui_helpers.h"
#include "platform/json/json.h"
#include "platform/services/services.h"
#include "platform/services/store/desktop_product_catalogue.h"
#include "platform/services/store/desktop_purchase_gateway.h"
#include "platform/services/store/purchase_confirmation.h"
#include "platform/ui/button.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using services::PurchaseOutcome;

class StoreStandInsTest : public testing_support::EngineTest {
 protected:
  // The events file lies inside dir_, so dir_ must be declared before events_: members are built
  // in order of declaration, and this initializer already uses the folder.
  StoreStandInsTest() : events_(std::make_shared<services::EventsLog>(dir_.path() / "events.jsonl")) {}

  // "step product_id" of each store line of the events file.
  std::vector<std::string> Steps() {
    std::vector<std::string> steps;
    std::ifstream in(events_->path());
    for (std::string line; std::getline(in, line);) {
      json::Value v = json::Parse(line);
      std::string step = v["step"].get<std::string>();
      if (v.contains("product_id")) step += " " + v["product_id"].get<std::string>();
      // The currency is appended as well when a line has one, which gives entries such as
      // "catalogue_ready EUR".
      if (v.contains("currency")) step += " " + v["currency"].get<std::string>();
      steps.push_back(step);
    }
    return steps;
  }
  // Finds the middle of the named button in world units, to serve as a tap position. A missing
  // button fails the test but does not stop it, and the origin is returned.
  static engine::Vector2 CentreOf(const std::string& name) {
    for (auto* b : engine::FindObjectsOfType<engine::Button>())
      if (b->gameObject()->name() == name) {
        engine::Rect r = ui_test::WorldRect(b->gameObject());
        return {r.x + r.width / 2, r.y + r.height / 2};
      }
    ADD_FAILURE() << "no button " << name;
    return {};
  }

  testing_support::TempDir dir_;
  std::shared_ptr<services::EventsLog> events_;
};

TEST_F(StoreStandInsTest, TheCatalogueListsTheAskedProductsInItsCurrencyAfterItsDelay) {
  auto catalogue =
      std::make_shared<services::DesktopProductCatalogue>(services::StandInStoreSettings{"EUR", 0.5}, events_);
  int ready = 0;
  // This request is replaced by the next one before its delay ends. It would add 100, so a final
  // count of 1 proves that it never answered, while 101 would mean both did.
  catalogue->Initialize({{"old", "Old", 1}}, [&ready] { ready += 100; });
  catalogue->Initialize({{"gems", "50 Gems", 0.99}, {"bundle", "Bundle", 2.99}}, [&ready] { ++ready; });
  // The delay is 0.5 seconds: at 0.4 nothing may be ready, and the further 0.2 brings the time to
  // 0.6.
  RunFor(0.4);
  EXPECT_FALSE(catalogue->IsReady());
  EXPECT_TRUE(catalogue->Products().empty());
  RunFor(0.2);
  ASSERT_TRUE(catalogue->IsReady());
  EXPECT_EQ(ready, 1) << "only the latest request answers";
  ASSERT_EQ(catalogue->Products().size(), 2u);
  const services::CatalogueProduct& gems = catalogue->Products()[0];
  EXPECT_EQ(gems.id, "gems");
  EXPECT_EQ(gems.title, "50 Gems");
  EXPECT_TRUE(gems.available);
  EXPECT_DOUBLE_EQ(gems.localizedPrice, 0.99);
  EXPECT_EQ(gems.isoCurrencyCode, "EUR");
  // Both requests are logged as asked, but a single ready line follows.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"catalogue_asked", "catalogue_asked", "catalogue_ready EUR"}));
}

TEST_F(StoreStandInsTest, TheCatalogueOfARunComesWithTheMachinesSettings) {
  const services::DesktopSettings saved = services::GetDesktopSettings();
  EXPECT_EQ(saved.storeCurrencyCode, "USD");
  services::DesktopSettings other = saved;
  other.storeCurrencyCode = "JPY";
  other.catalogueDelaySeconds = 2;
  services::SetDesktopSettings(other);
  // Dropping the current catalogue makes the next ProductCatalogue() call build one from the
  // settings in force, so the changed settings must be in place first.
  services::SetProductCatalogue(nullptr);
  auto catalogue = services::ProductCatalogue();
  // The settings go back before the catalogue is used. It still answers in JPY after 2 seconds, so
  // it took its settings when it was made: not ready at 1.5, ready at 2.1.
  services::SetDesktopSettings(saved);
  catalogue->Initialize({{"gems", "", 120}}, nullptr);
  RunFor(1.5);
  EXPECT_FALSE(catalogue->IsReady());
  RunFor(0.6);
  ASSERT_TRUE(catalogue->IsReady());
  EXPECT_EQ(catalogue->Products()[0].isoCurrencyCode, "JPY");
}

TEST_F(StoreStandInsTest, APurchaseAsksThePlayerWhoBuysOrCancelsWithTheMouse) {
  // A large button on a canvas of order 500 lies under the question. It counts presses, so any tap
  // that slips through the question is noticed.
  engine::Object* below = ui_test::OverlayCanvas("Popup", "UILayer", 500);
  engine::Object* cover = ui_test::UiObject(below, "Cover", ui_test::RectSpec().Size({2000, 4000}));
  cover->AddComponent<engine::Image>();
  int pressedBelow = 0;
  cover->AddComponent<engine::Button>()->onClick.AddListener([&] { ++pressedBelow; });

  services::DesktopPurchaseGateway gateway(events_);
  std::vector<std::string> heard;
  auto done = [&heard](const services::PurchaseResult& r) {
    heard.push_back(services::PurchaseOutcomeName(r.outcome) + (r.message.empty() ? "" : ": " + r.message));
  };
  // The question is open as soon as Purchase returns, and its text is already in a draw list built
  // without running a frame.
  gateway.Purchase({"local.gems", "50 Gems", "$0.99"}, done);
  ASSERT_NE(gateway.open(), nullptr);
  bool question = false, note = false;
  for (const auto& item : engine::DrawList::Build()) {
    question = question || item.text == "Buy 50 Gems for $0.99?";
    note = note || item.text == "This build takes no payment.";
  }
  EXPECT_TRUE(question && note);
  // A tap that misses both answers is swallowed: the button below stays unpressed and the question
  // stays open.
  engine::EventSystem::Current().Tap({540, 200});  // beside the question
  EXPECT_EQ(pressedBelow, 0);

  // A second purchase does not queue behind the first. It is refused with a message, and the first
  // question keeps waiting for its answer.
  gateway.Purchase({"local.other", "", "$1"}, done);  // while one question is open
  RunFrames(1);
  EXPECT_EQ(heard, std::vector<std::string>{"failed: another purchase is waiting for its answer"});

  engine::EventSystem::Current().Tap(CentreOf("BtnBuy"));
  // The list still holds just the refusal, so the tap itself has not called back.
  EXPECT_EQ(heard.size(), 1u) << "the answer comes at the next frame";
  RunFrames(2);
  EXPECT_EQ(heard.back(), "approved");
  EXPECT_EQ(gateway.open(), nullptr);
  // The confirmation object must be gone as well as the gateway's pointer to it, so that the next
  // purchase starts clean and CentreOf finds no leftover button.
  EXPECT_TRUE(engine::FindObjectsOfType<services::PurchaseConfirmation>().empty());

  gateway.Purchase({"local.gems", "", "$0.99"}, done);
  bool idAsked = false;
  for (const auto& item : engine::DrawList::Build()) idAsked = idAsked || item.text == "Buy local.gems for $0.99?";
  EXPECT_TRUE(idAsked) << "without a title the product id is named";
  engine::EventSystem::Current().Tap(CentreOf("BtnCancel"));
  RunFrames(2);
  EXPECT_EQ(heard.back(), "cancelled");
  EXPECT_EQ(pressedBelow, 0);
  // The refusal of local.other stands between the first question and its approval, because it was
  // logged while that question was still open.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"purchase_asked local.gems", "purchase_refused local.other",
                                               "purchase_approved local.gems", "purchase_asked local.gems",
                                               "purchase_cancelled local.gems"}));
}

}  // namespace
