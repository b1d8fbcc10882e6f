#pragma once
// Every calculation group's registration: registerGroups() registers each
// group's definition (calc/registry.h); each group fills its own
// registerGroupN in its own file.
namespace calc {

void registerGroups();

void registerGroup1();
void registerGroup2();
void registerGroup3();
void registerGroup4();
void registerGroup5();
void registerGroup6();
void registerGroup7();
void registerGroup8();
void registerGroup9();
void registerGroup10();
void registerGroup11();
void registerGroup12();
void registerGroup13();
void registerGroup14();
void registerGroup15();
void registerGroup16();

}  // namespace calc
