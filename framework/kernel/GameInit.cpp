#include "framework/kernel/GameInit.h"

namespace Kivo {

void GameInit::OnInit() {}

} // namespace Kivo
