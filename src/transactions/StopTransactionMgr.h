#pragma once
// The stop transactions of one file: a stop's file
// StopTransaction_<stop>_<route>.xml, or the route's own file of stop-number
// changes StopTransaction_<route>.xml. Loads the file from Work, else from
// Export; finds, adds, replaces and removes records; writes the file back to
// Work through the safe write; and records the driver's work through one
// entry point per kind.
//
// The file name is built from the number written "%.0f" (Load takes it as a
// number, Save as text), so a stop ID always names the same file; a number
// of 0 or less names the route's own file.
//
// A file that cannot be taken as it is (unreadable, empty, cut short, or no
// regular file) is kept where it is: the Load reports load_result::kFailed
// with no records, and the list refuses to write over it (see
// TransactionFiles.h).
#include "foundation/FileSetResult.h"
#include "foundation/ObjectList.h"
#include "transactions/StopTransaction.h"
#include "transactions/StopTransactionValues.h"

#include <memory>
#include <string>

class CConfig;
class CStop;

class CStopTransactionMgr {
public:
    CStopTransactionMgr() = default;
    virtual ~CStopTransactionMgr();
    CStopTransactionMgr(const CStopTransactionMgr&) = delete;
    CStopTransactionMgr& operator=(const CStopTransactionMgr&) = delete;

    // "StopTransaction_<number>_<key>.xml", or "StopTransaction_<key>.xml"
    // for a number of 0 or less.
    static std::string FileName(double number, const std::string& key);

    // The storage name of the settings; the root is "\" + name, or "".
    void SetRoot(const std::string& storageName);
    std::string GetRoot() const { return m_root; }
    // The configuration whose AutoSyncStop and SyncTimer decide whether a
    // departure moves the stop's files; without one, departures move them.
    void SetConfig(const CConfig* config) { m_config = config; }

    int GetCount() const { return static_cast<int>(m_records.size()); }
    bool IsEmpty() const { return m_records.empty(); }
    CStopTransaction* GetAt(int index) const;
    const ObjectList<CStopTransaction>& GetRecords() const { return m_records; }

    // load_result::kRead when a file was read, kNothing when the same key and
    // number are loaded already (the list is kept) or neither folder holds
    // the file, kFailed when a file cannot be taken as it is or the key
    // cannot be part of a file name. A list kept as its file held it, whose
    // file has left Work and Export since (an upload filed it: its records
    // are at the laundry), is read again as after a restart; written into
    // Work, its records would go out again.
    int Load(const std::string& key, double number);
    void ResetLoadedKey();
    std::string GetLoadedKey() const { return m_loadedKey; }
    double GetLoadedNumber() const { return m_loadedNumber; }
    // Writes the list to Work; false (logged) when it was not written.
    bool Save(const std::string& key, const std::string& number);
    std::string ToXml() const;

    // The first record of the key and stop that matches the kind's rule:
    // calls ("7", "8") by call ID, scans ("9") by department, consumption
    // point and delivery point, stop numbers ("6", "11") by either of the
    // two kinds, others by kind. Null for a stop ID of "0" or "".
    CStopTransaction* Find(const std::string& kind, const std::string& key, const std::string& stopId,
                           const std::string& callId, const std::string& cons, const std::string& delPoint,
                           const std::string& dpt) const;
    // The matching record, else a new one that is not in the list yet (the
    // list keeps it until AddOrReplace takes it or the next Load). Every
    // non-empty text replaces its field, Person unless -1; the note numbers
    // are taken over and appended.
    CStopTransaction* FindOrCreate(const std::string& kind, const std::string& key, const std::string& stopId,
                                   const std::string& arrivalTime, const std::string& travelMinutes,
                                   const std::string& departureTime, const std::string& visitMinutes,
                                   const std::string& reasonCode, const std::string& callId, int person,
                                   const std::string& category, const std::string& status, const std::string& notes,
                                   const std::string& followNotes, const std::string& nd,
                                   const std::string& newDelivDate, const std::string& dpt, const std::string& cons,
                                   const std::string& barcode, const std::string& time, const std::string& scan,
                                   const std::string& initials, const std::string& delPoint,
                                   const std::string& newStopNr, const std::string& gpsTime,
                                   const std::string& gpsLength, const std::string& gpsWidth,
                                   ObjectList<CDelNoteNr>* noteNumbers);
    // Puts the record in the place of the first entry that matches (the key
    // is not compared), destroying the record held there, else appends it.
    void AddOrReplace(const std::string& kind, const std::string& stopId, const std::string& dpt,
                      const std::string& cons, const std::string& delPoint, const std::string& callId,
                      CStopTransaction* record);
    // Removes the first record of that kind, key and stop; does not save.
    void RemoveTransaction(const std::string& kind, const std::string& key, const std::string& stopId);
    bool HasNonArrivalTransaction() const;
    bool HasBarcodeScan() const;

    // Records one transaction, saves the stop's file, and for an
    // undeliverable stop ("5") or a departure ("4", unless AutoSyncStop is
    // 'N' and SyncTimer below 1) moves the stop's files to Export once the
    // file is written. True when the file was written and the files moved.
    bool AddTransaction(const StopTransactionValues& values);
    // The same with the values in the order of their fields.
    bool AddTransaction(const std::string& kind, const std::string& key, const std::string& stopId,
                        const std::string& arrivalTime, const std::string& travelMinutes,
                        const std::string& departureTime, const std::string& visitMinutes,
                        const std::string& reasonCode, const std::string& callId, int person,
                        const std::string& category, const std::string& status, const std::string& notes,
                        const std::string& followNotes, const std::string& nd, const std::string& dpt,
                        const std::string& cons, const std::string& barcode, const std::string& time,
                        const std::string& scan, const std::string& initials, const std::string& newStopNr,
                        const std::string& delPoint, const CStop* stop, ObjectList<CDelNoteNr>* noteNumbers);
    // A pending stop-number record in memory; nothing is saved.
    void AddStopNrTransaction(const std::string& kind, const std::string& key, const std::string& stopId,
                              const std::string& newStopNr);
    // The pending records of the old kind and key get the new kind; then the
    // route's own file is saved. Nothing happens to an empty list.
    bool ConvertPendingKind(const std::string& key, const std::string& oldKind, const std::string& newKind);
    // A pending GPS record, saved at once.
    bool AddGpsTransaction(const std::string& kind, const std::string& key, const std::string& stopId,
                           const std::string& gpsTime, const std::string& gpsLength, const std::string& gpsWidth);

    FileSetResult MoveKeyedFilesToExport(const std::string& key, int number, const std::string& name) const;
    FileSetResult MoveStopFilesToExport(const CStop* stop, const std::string& routeId) const;
    static FileSetResult MoveAttachmentsToExport(const std::string& from, const std::string& to,
                                                 const std::string& prefix, const std::string& mask,
                                                 const CStop& stop, bool calls);

private:
    // Index of the first entry that matches the kind's rule, or -1.
    int FindMatch(const std::string& kind, const std::string& stopId, const std::string& callId,
                  const std::string& cons, const std::string& delPoint, const std::string& dpt,
                  const std::string* key) const;
    std::unique_ptr<CStopTransaction> TakeRecord(CStopTransaction* record);
    bool MovesOnDeparture() const;
    void Clear();
    // The kept list is its file's, and the file is in neither Work nor Export.
    bool FiledAway() const;

    ObjectList<CStopTransaction> m_records;
    // Records that FindOrCreate made and AddOrReplace has not taken yet.
    ObjectList<CStopTransaction> m_created;
    std::string m_root;
    std::string m_loadedKey;
    double m_loadedNumber = -1.0;
    const CConfig* m_config = nullptr;
    // A file that could not be taken as it is: never written over.
    std::string m_stuckPath;
    // The list as its file held it when it was last read or written; "" when
    // it holds no file's records. A list that differs holds unsaved records.
    std::string m_fileXml;
};
