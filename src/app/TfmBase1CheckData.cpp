// The whole-application check before saving and printing.

#include "app/TfmBase1.h"

bool TfmBase1::checkData() { return true; }
