#pragma once
#include <QSet>
#include <QString>
#include <map>
#include <utility>
#include <vector>

#include "AxControl.h"

class TSimAxFactory;

// A control in memory: it records every call and answers reads of indexed
// properties from a table.
class TSimAxControl : public TAxControl {
 public:
  enum TArt : uint8_t { Boolean, Integer, Put, Get, Methode };
  struct TAufruf {
    TArt Art;
    int DispId;
    int Index;  // of indexed properties, else 0
    int32_t Wert;
    bool operator==(const TAufruf&) const = default;
  };

  TSimAxControl(TSimAxFactory* fabrik, QString klassenId, QWidget* besitzer);
  ~TSimAxControl() override;
  TSimAxControl(const TSimAxControl&) = delete;
  TSimAxControl& operator=(const TSimAxControl&) = delete;

  const QString KlassenId;
  QWidget* const Besitzer;
  std::vector<TAufruf> Protokoll;
  // Answers of GetIndexed by (dispId, index); a missing entry fails the call.
  std::map<std::pair<int, int>, int32_t> Werte;
  // Calls to these dispatch numbers fail (and are still recorded).
  QSet<int> Verweigert;

  // The calls from a given entry on.
  std::vector<TAufruf> Aufrufe(size_t ab = 0) const;

  bool SetBoolean(int dispId, bool wert) override;
  bool SetInteger(int dispId, int32_t wert) override;
  bool PutIndexed(int dispId, int16_t index, int32_t wert) override;
  std::optional<int32_t> GetIndexed(int dispId, int16_t index) override;
  bool Invoke(int dispId) override;

 private:
  friend class TSimAxFactory;
  bool Nimm(TArt art, int dispId, int index, int32_t wert);
  TSimAxFactory* fabrik_;
};

// Creates simulated controls of the class ids that are "installed". For its
// lifetime it is the program's factory.
class TSimAxFactory : public TAxFactory {
 public:
  TSimAxFactory();
  ~TSimAxFactory() override;
  TSimAxFactory(const TSimAxFactory&) = delete;
  TSimAxFactory& operator=(const TSimAxFactory&) = delete;

  QSet<QString> Installiert;  // class ids, compared without regard to case
  // Every new control refuses these dispatch numbers from its creation on.
  QSet<int> Verweigert;
  std::vector<QString> Anfragen;      // every class id asked for
  std::vector<TSimAxControl*> Leben;  // the controls not yet freed, oldest first
  int Freigegeben = 0;

  std::unique_ptr<TAxControl> Create(const QString& klassenId, QWidget* besitzer) override;

 private:
  TAxFactory* vorher_;
};
