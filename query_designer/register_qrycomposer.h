#pragma once
// Puts the library's public class into the object factory as
// "QryComposer.FormulaEditor".

void register_QryComposer();
