// The message pump of long operations: runs every queued user-interface
// event and returns when none is left. Anything may run inside it (commands,
// timer ticks, socket events), so callers poll the stop flag afterwards.
#pragma once

void PumpMessages();
