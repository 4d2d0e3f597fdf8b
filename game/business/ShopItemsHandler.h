#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Image;
class InputField;
class Text;
}  // namespace engine

namespace engine {
class Random;
}  // namespace engine

namespace roadside {

// The shop counter: a customer's two or three products are put on the counter, the player
// opens the counter view, scans them one by one, and types the total of the prices shown as
// a sum on the calculator. The right total sells them (+10 coins, +5 RP, one more shop deal);
// a wrong one only clears the entry.
class ShopItemsHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<ShopItemsHandler> instance;

    static constexpr int SaleCoins = 10;
    static constexpr int SaleRp = 5;
    static constexpr float MoveSeconds = 1;
    static constexpr float ArriveMsgSeconds = 4;

    std::vector<engine::Ref<engine::GameObject>> productsTemplate;
    std::vector<engine::Ref<engine::Transform>> SpawnPos;
    engine::Ref<engine::Transform> ScannerPos;
    engine::Ref<engine::Transform> ScannerPos2;
    engine::Ref<engine::GameObject> ShopCamera;
    engine::Ref<engine::GameObject> ScanBtn;
    engine::Ref<engine::GameObject> ScanObject;
    engine::Ref<engine::GameObject> ShopPannel;
    std::vector<engine::Ref<engine::Text>> ItemsDetail;
    engine::Ref<engine::GameObject> ComputerPannel;
    engine::Ref<engine::Text> ComputerItemText;
    engine::Ref<engine::Image> ItemImg;
    engine::Ref<engine::GameObject> CalculatorPannel;
    engine::Ref<engine::InputField> inputField;
    engine::Ref<engine::GameObject> SubmitButton;
    engine::Ref<engine::Text> TotalText;
    engine::Ref<engine::GameObject> ShopCollider;
    engine::Ref<engine::GameObject> CustomerArriveMsg;
    int ItemPurchase = 0;
    std::vector<engine::Ref<engine::GameObject>> Products;
    std::vector<int> ItemPrice{0, 0, 0};
    std::vector<std::string> ItemName{"", "", ""};
    int totalsum = 0;
    int scanitems = 0;
    bool Scaning = false;

    static void Bind(engine::TypeBuilder<ShopItemsHandler>& t);
    // "Name     $12": the scanner screen's and the receipt's line of a product.
    static std::string PriceLine(const std::string& name, int price);

    void Awake() override;

    void ShowArriveMsg();
    void MsgHide();
    void showItem();
    void triggerInShop();
    void exitFromShop();
    void GenerateItems();
    void ScanItemClick();
    void inputData(const std::string& input);
    void removeLastChar();
    void submitAns();
    void DestriItems();

  private:
    void ScanArrived();
    void ScanRead();
    void ScanDone();
    void SetSubmitInteractable(bool on);
    void ShowControls(bool on);
    const std::string& Typed() const;
    // Its own draws, seeded from the run's seed, so they do not shift the draws of the rest of
    // the station (a customer's amount, a car's colour) from run to run.
    engine::Random& Dice();
    std::shared_ptr<engine::Random> dice_;
};

}  // namespace roadside
