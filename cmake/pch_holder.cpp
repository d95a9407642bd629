// The one unit of a precompiled-header target (cmake/precompiled_headers.cmake):
// the target exists to compile its header set once for the targets that
// reuse it.
