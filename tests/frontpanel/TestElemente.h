#pragma once
#include <QPainter>

#include "Canvas.h"
#include "ClassRegistry.h"
#include "Design.h"
#include "FP_Element.h"

// Small element classes for the front-panel tests; the real ones come with
// their own work.
namespace fptest {

// An element with one setting of its own, painted in one colour.
class TTestElement : public TFP_Element {
  DECLARE_CLASS(TTestElement, TFP_Element)
 public:
  TTestElement() { resize(40, 20); }
  int Wert = 0;
  TColor Farbe = clWhite;
  int Resets = 0, Dialoge = 0;
  QSize DialogGroesse;  // the size the dialog gives the element, when set

  void WriteData(TStream& s, TWriter& w) override {
    TFP_Element::WriteData(s, w);
    w.WriteInteger(Wert);
  }
  void ReadData(TStream& s, TReader& r, uint8_t version) override {
    TFP_Element::ReadData(s, r, version);
    Wert = r.ReadInteger();
  }
  void ShowProperties() override {
    ++Dialoge;
    if (DialogGroesse.isValid()) resize(DialogGroesse);
  }
  void ResetState() override { ++Resets; }

 protected:
  void Paint(TCanvas& c) override {
    TFP_Element::Paint(c);
    if (BisteTransparent) return;
    c.Brush.Color = Farbe;
    c.FillRect(TRect(0, 0, width(), height()));
  }
};

// A decoration: the surface writes and deletes decorations by their class
// names, so the test class takes one of them.
class TRahmen : public TTestElement {
  DECLARE_CLASS(TRahmen, TTestElement)
};

// Registers a class for one test and puts back what the name meant before.
template <class T>
class ScopedClass {
 public:
  ScopedClass() : name_(QString::fromLatin1(T::StaticClassName)), previous_(GetClass(name_)) { RegisterClass<T>(); }
  ~ScopedClass() { RegisterClassFactory(name_, previous_); }

 private:
  QString name_;
  TPersistentFactory previous_;
};

// A name that no class may have during a test.
class ScopedNoClass {
 public:
  explicit ScopedNoClass(const QString& name) : name_(name), previous_(GetClass(name)) {
    RegisterClassFactory(name_, TPersistentFactory());
  }
  ~ScopedNoClass() { RegisterClassFactory(name_, previous_); }

 private:
  QString name_;
  TPersistentFactory previous_;
};

inline QColor Pixel(QWidget* w, QPoint p) { return w->grab().toImage().pixelColor(p); }

}  // namespace fptest
