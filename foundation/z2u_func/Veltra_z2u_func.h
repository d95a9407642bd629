#pragma once
// The desktop helper library's entry point: puts its classes into the
// object factory ("Veltra_z2u_func.c_general", "Veltra_z2u_func.c_mouse").
// The client calls it at start-up.

namespace veltra {

void register_Veltra_z2u_func();

} // namespace veltra
