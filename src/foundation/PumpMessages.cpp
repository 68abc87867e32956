/*
 * Hands the call to the host, which runs the queue.
 */
#include "foundation/PumpMessages.h"

#include "platform/Host.h"

void PumpMessages() { platform::GetHost().PumpMessages(); }
