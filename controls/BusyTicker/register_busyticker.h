#pragma once
// Puts the library's public class into the object factory as
// "BusyTicker.Tik_Animation".

void register_BusyTicker();
