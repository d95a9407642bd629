/*
 * Anchors the interface's virtual destructor in one translation unit.
 */
#include "remote_fetch_client.h"

namespace veltra {

RemoteFetchClient::~RemoteFetchClient() = default;

} // namespace veltra
