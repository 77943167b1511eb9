/*
 * Compares the banner's inset with the last one applied and, on a change, places every node anew
 * from its remembered base height.
 */
#include "shell/BannerRoom.h"

#include "services/AdmobController.h"

float BannerRoom::Inset() {
    return AdmobController::instance && AdmobController::instance->isBannerShown ? kBannerHeight : 0;
}

void BannerRoom::Update() {
    // Taking off the inset already applied recovers the resting height: 170 under a lift of 150
    // gives 20.
    if (_baseY.size() != lifted.size()) {
        _baseY.clear();
        for (engine::Node* node : lifted)
            _baseY.push_back(node ? node->localPosition.y - _applied : 0);
    }
    const float inset = Inset();
    if (inset == _applied)
        return;
    _applied = inset;
    for (std::size_t i = 0; i < lifted.size(); ++i) {
        if (lifted[i])
            lifted[i]->localPosition.y = _baseY[i] + inset;
    }
    if (onChanged)
        onChanged(inset);
}
