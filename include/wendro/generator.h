// CWendro: the generator.
//
// A host sets the text properties and the Table to describe, gives a Script,
// calls Generate and reads Code. The generator owns the whole interpreter
// state; one generator serves one run (a used one stops at its first step).
//
// Progress is raised once per position of the script, synchronously; a C++
// host sets a callback, a late-bound host connects an event sink (any
// Dispatch with a "Progress" method). Either may call CancelTrad.
#pragma once

#include <functional>
#include <memory>

#include "wendro/dispatch.h"
#include "wendro/host.h"
#include "wendro/member_table.h"
#include "wendro/schema.h"

namespace wendro {

// The kind of database named by TypeDataBase. The dispatch layer publishes
// the member names with their spaces ("Microsoft Access").
enum class enmDBType : int32_t {
  None = 0,
  MicrosoftAccess = 1,
  SQLServer = 2,
  ODBCDatabase = 3,
};

class CWendro final : public TableDispatch<CWendro> {
 public:
  // The generator uses the given host for its messages, its event
  // processing, its clock and its locale (the default host when none).
  static std::shared_ptr<CWendro> create(std::shared_ptr<Host> host = nullptr);
  ~CWendro() override;

  int32_t LengthScript() const;
  const Text& Script() const;
  void Script(Text v);
  const Text& Code() const;
  void Code(Text v);
  const Text& Server() const;
  void Server(Text v);
  const Text& DataBase() const;
  void DataBase(Text v);
  enmDBType TypeDataBase() const;
  void TypeDataBase(enmDBType v);
  // The setter reads Fields.Count of the new table: with fields, the field
  // cursor goes to 1. Given no table, it stores it and then fails with 91.
  const std::shared_ptr<CTable>& Table() const;
  void Table(std::shared_ptr<CTable> v);
  const Text& Owner() const;
  void Owner(Text v);
  const Text& ConnectionString() const;
  void ConnectionString(Text v);
  const Text& Author() const;
  void Author(Text v);
  const Text& Legal() const;
  void Legal(Text v);
  int16_t TabWidth() const;
  void TabWidth(int16_t v);

  // Runs the script. False after a complete run (Script is then emptied),
  // true after a run that stopped on a reported error or a cancel.
  // Failures of the platform outside expressions reach the caller as
  // AutomationError.
  bool Generate();
  // The SQL declaration of the field at the generator's field cursor, read
  // by member name from any descriptor (CTable, CView, CProc).
  Text TranslateTypeSQL(const ObjectRef& voTblViewSP);
  // Releases the variable store and the table, sets the abort flag and
  // empties the text properties. Safe at any time, also during a run.
  void CancelTrad();

  // --- events ----------------------------------------------------------------
  using ProgressHandler = std::function<void(int32_t nPos)>;
  void OnProgress(ProgressHandler handler);
  // A late-bound event sink: its "Progress" member is called with nPos.
  void ConnectEvents(ObjectRef sink);

  // --- for hosts that show where a message arose ------------------------------
  // The 1-based position in Script of the step being executed.
  int32_t CursorPos() const;

  Text ClassName() const override { return u"CWendro"; }

  struct State;  // the interpreter state, shared with the engine's layers

 private:
  explicit CWendro(std::shared_ptr<Host> host);
  const MemberTable<CWendro>& Members() const override;
  std::unique_ptr<State> state_;
};

}  // namespace wendro
