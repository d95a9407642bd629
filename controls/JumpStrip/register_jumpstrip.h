#pragma once
// Puts the library's public class into the object factory as
// "JumpStrip.LinkBox", together with the web-service data client it makes
// ("RemoteFetch.RemoteFetch").

void register_JumpStrip();
