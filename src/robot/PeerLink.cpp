#include "robot/PeerLink.h"

PeerLink::~PeerLink() = default;
