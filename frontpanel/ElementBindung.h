#pragma once
#include <QString>
#include <functional>

class TFP_Element;
class TIOBauteil;

// What binding a component to its new element sets up beyond the name, by
// component class: a switch element made a push button, a knob made digital,
// element events handed to the component. Each component class that needs it
// registers its rule beside its element class.
using TElementBindung = std::function<void(TIOBauteil* B, TFP_Element* E)>;

void RegisterElementBindung(const QString& bauteilKlasse, TElementBindung regel);
// Runs the rule of the component's class, if it has one.
void BindeElement(TIOBauteil* B, TFP_Element* E);
