#pragma once
// Puts the web-service data client into the object factory as
// "RemoteFetch.RemoteFetch". The lookup control libraries call it from their
// own registration.

void register_RemoteFetch();
