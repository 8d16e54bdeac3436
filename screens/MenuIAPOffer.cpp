#include "screens/MenuIAPOffer.h"

#include "engine/Log.h"
#include "core/records/IAPButtonType.h"
#include "services/KVBillingManager.h"

bool MenuIAPOffer::IsShowing() const {
    const GameObject* p = panel.Get();
    return p && p->activeSelf();
}

void MenuIAPOffer::Show() {
    if (GameObject* p = panel.Get()) p->SetActive(true);
}

void MenuIAPOffer::Hide() {
    if (GameObject* p = panel.Get()) p->SetActive(false);
}

void MenuIAPOffer::Start() {
    if (Button* close = closeBtn.Get()) close->onClick.Connect([this] { Hide(); });
    // The panel stays open until the grant hides it or the player closes it; a failed or cancelled
    // purchase leaves it open.
    if (Button* buy = getNowBtn.Get()) buy->onClick.Connect([] {
        const auto index = static_cast<std::size_t>(IAPButtonType::FashionPack);
        if (index >= KVBillingManager::Products.size()) {
            Log::Warning("MenuIAPOffer: no fashion pack in the product list");
            return;
        }
        KVBillingManager::RequestPurchase(KVBillingManager::Products[index]);
    });
}
