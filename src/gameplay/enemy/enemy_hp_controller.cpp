#include "gameplay/enemy/enemy_hp_controller.hpp"

#include <string>

#include "data/number_helper.hpp"

namespace game {
namespace {

std::string WithBlank(const std::string& largeName) { return largeName.empty() ? largeName : " " + largeName; }

}  // namespace

void EnemyHPController::UpdateData(double cur, double max) {
  if (cur < 0) cur = 0;
  const FormattedNumber a = NumberHelper::FormatNumber(cur);
  const FormattedNumber b = NumberHelper::FormatNumber(max);
  if (progressText)
    progressText->SetText("<size=100%>" + a.number + "<size=70%>" + WithBlank(a.largeName) + "<size=100%>/" +
                          b.number + "<size=70%>" + WithBlank(b.largeName));
  // A maximum of 0 (content hit points 0) gives no number; the image reads that as empty.
  if (progressBar) progressBar->SetFillAmount(static_cast<float>(cur / max));
}

void EnemyHPController::Show() { gameObject().SetActive(true); }
void EnemyHPController::Hide() { gameObject().SetActive(false); }

}  // namespace game
