/*
 * Defines the destructors of both interfaces, each with the default behaviour.
 */
#include "links/LinkTransport.h"

LinkTransport::~LinkTransport() = default;

LinkListener::~LinkListener() = default;
