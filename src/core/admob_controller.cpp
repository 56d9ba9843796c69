/*
 * Answers each advert request with one log line and changes no state; `isFocus` alters only the
 * wording of that line.
 */
#include "core/admob_controller.h"

#include <spdlog/spdlog.h>

namespace wc {

void AdmobController::ShowInterstitial(bool isFocus) {
    spdlog::info("adverts: no advert layer is present; the interstitial{} is not shown",
                 isFocus ? " on return to the game" : "");
}

void AdmobController::ShowAdBanner() {
    spdlog::info("adverts: no advert layer is present; the banner is not shown");
}

} // namespace wc
