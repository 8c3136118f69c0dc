// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// Everything the program's code uses of the windowing framework.
#pragma once

#include "platform/cmd_target.h"
#include "platform/cstring.h"
#include "platform/data_exchange.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/message_map.h"
#include "platform/paint_dc.h"
#include "platform/pen.h"
#include "platform/point.h"
#include "platform/rect.h"
#include "platform/resources.h"
#include "platform/slider_ctrl.h"
#include "platform/win_api.h"
#include "platform/win_app.h"
#include "platform/wnd.h"
#include "win_defs.h"
#include "win_types.h"
