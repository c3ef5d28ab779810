// Whether the layer runs, and the toolkit application under it.
#pragma once

bool layer_running();
// Makes sure a toolkit application exists (message boxes before WinInitialize).
void layer_ensure_application();
