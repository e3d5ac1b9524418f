// The three attribute dialogs of the main window.
#pragma once

#include "attrdialog.h"
#include "herodialog.h"
#include "irvlse.h"
#include "typedialog.h"
#include "unitdialog.h"
