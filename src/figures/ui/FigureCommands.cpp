// The Taons and Spiral commands of the View > Show Images menu.

#include "app/MainForm.h"

namespace quendrel {

void TMainForm::Spiral1Click() {}
void TMainForm::Daons1Click() {}

}  // namespace quendrel
