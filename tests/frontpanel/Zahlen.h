#pragma once
#include <QByteArray>
#include <deque>
#include <vector>

#include "FP_Element.h"
#include "IOBauteil.h"
#include "QtPrinters.h"
#include "ScriptedDialogHost.h"
#include "Stream.h"

// Helpers of the display and input element tests.
namespace zahlentest {

inline QByteArray Bytes(const TMemoryStream& s) {
  return QByteArray(reinterpret_cast<const char*>(s.Memory()), int(s.Size()));
}

inline QByteArray Schreibe(TFP_Element& e) {
  TMemoryStream m;
  TWriter w(m);
  e.WriteData(m, w);
  return Bytes(m);
}

inline void Lies(TFP_Element& e, const QByteArray& b, uint8_t version = 2) {
  TMemoryStream m;
  m.Write(b.constData(), b.size());
  m.SetPosition(0);
  TReader r(m);
  e.ReadData(m, r, version);
}

// The component's record after its pins.
inline QByteArray Satz(TIOBauteil& b) {
  TMemoryStream m;
  TWriter w(m);
  b.SaveToStream(m, w);
  return Bytes(m);
}

inline void LiesSatz(TIOBauteil& b, const QByteArray& bytes) {
  TMemoryStream m;
  m.Write(bytes.constData(), bytes.size());
  m.SetPosition(0);
  TReader r(m);
  b.LoadFromStream(m, r, 2);
}

// A zero-filled block, for the unused bytes of a short string.
inline QByteArray Nullen(int n) { return QByteArray(n, '\0'); }

// Also answers colour dialogs, from a queue; an empty queue cancels.
class FarbHost : public ScriptedDialogHost {
 public:
  std::deque<int> farben;
  std::vector<int> gefragt;  // the colour each dialog started from
  bool ChooseColor(QWidget*, int& color) override {
    gefragt.push_back(color);
    if (farben.empty()) return false;
    color = farben.front();
    farben.pop_front();
    return true;
  }
};

}  // namespace zahlentest
