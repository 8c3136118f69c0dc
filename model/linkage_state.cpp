#include "model/linkage_state.h"

LinkageState g_linkageState;
