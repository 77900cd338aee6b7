// The restaurant shop's one alert under its coin label, which tells of too few coins and of a
// missing video: each press shows its own message, also on the alert's very first showing.
#include "ScreenFixture.h"
#include "game/shop/ShopManager.h"
#include "game/ui/ScreenTexts.h"

namespace game::testing {
namespace {

class ShopAlertTest : public ScreenFixture {
 protected:
  ShopManager* OpenShop() {
    engine::SceneManager::LoadScene("Shop");
    StepUntil([] { return ShopManager::Instance() != nullptr; });
    eng->Step();
    eng->Step();
    return ShopManager::Instance();
  }
  static std::string AlertText() { return FirstText(ShopManager::Instance()->uiCash->cashAlert); }
};

TEST_F(ShopAlertTest, EachPressShowsItsOwnMessageFromTheFirstFrame) {
  struct Case {
    const char* language;
    bool online;
  };
  for (const Case& c : {Case{"", true}, Case{"", false}, Case{"fr", true}, Case{"ja", false}}) {
    SCOPED_TRACE(::testing::Message() << c.language << (c.online ? " online" : " offline"));
    Boot(3, c.language);
    SetAds(engine::services::AdsMode::None, c.online);
    PlayerData::CASHCOUNT.Set(0);  // every piece asks for a video
    ShopManager* shop = OpenShop();
    ASSERT_TRUE(shop);
    ShopUIButton* button = nullptr;
    for (auto& b : shop->buttons)
      if (b->isRewarded && b->rvButton && b->rvButton->activeInHierarchy()) button = b.get();
    ASSERT_TRUE(button);
    const std::string noVideo = c.online ? ScreenTexts::UnlessEnglish("available", "NO AD AVAILABLE")
                                         : ScreenTexts::UnlessEnglish("internet_connection", "NO INTERNET CONNECTION");
    button->GetComponent<engine::Button>()->Press();
    Seconds(0.3f);
    EXPECT_TRUE(shop->uiCash->cashAlert->activeSelf());
    EXPECT_EQ(AlertText(), noVideo) << "the first press";
    shop->uiCash->ShowCashAlert();
    Seconds(0.3f);
    EXPECT_EQ(AlertText(), ScreenTexts::UnlessEnglish("not enough coins", "NOT ENOUGH COINS"));
    button->GetComponent<engine::Button>()->Press();
    Seconds(0.3f);
    EXPECT_EQ(AlertText(), noVideo) << "again";
    Restart();
  }
}

}  // namespace
}  // namespace game::testing
