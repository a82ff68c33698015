#pragma once
// What marking a stop undeliverable did to the route's settlement totals,
// invoice by invoice, so that an arrival at the stop can give back exactly
// that and nothing else.
//
// The record is the file "UndelAmounts_<stop ID>_<route ID>.xml" in the data
// folder (never in Work, so it is not sent to the server):
//
//   <UndelAmounts StopID="61" RouteID="501">
//     <Inv Nr="9001" COD="N" PAM="40.00" TPL="1.00" TMA="2.00"/>
//   </UndelAmounts>
//
// Per invoice: the side (COD 'Y' the COD totals, else the charge totals) and
// the amounts applied there: TotalUndelivered grew by PAM, PayThisAmount
// changed by -PAM + TMA - TPL, MinusAdjustments fell by TMA and
// PlusAdjustments by TPL. TPL and TMA are 0 for an invoice that already
// carried the reason. Amounts are written with two decimals. No file means
// nothing was applied.
//
// While a marking applies the amounts, the root carries AppliedTotals: the
// route's eight totals (RouteTotals::UndeliveredStamp) as they are once applied. The
// record is written before the invoices and the route file, so a marking
// cut off by a crash is finished with the same amounts, and a route file
// that already shows the stamp is not changed a second time.
//
// While an arrival gives the amounts back, the root also carries
// ReversedTotals: the route's eight totals (two decimals, ';' between) as
// they are once given back. The record is stamped before the route file is
// saved and removed after it, so after a crash in between the route's
// totals already equal the stamp and are not given back a second time.
#include <string>
#include <vector>

class CUndeliveredAmounts {
public:
    struct Invoice {
        std::string number;
        bool cod = false;
        double pam = 0.0;
        double tpl = 0.0;
        double tma = 0.0;
    };

    static std::string FilePath(const std::string& root, const std::string& stopId, const std::string& routeId);

    // Written through the safe write; false when the names are unsafe or
    // the file was not written.
    static bool Write(const std::string& root, const std::string& stopId, const std::string& routeId,
                      const std::vector<Invoice>& invoices, const std::string& reversedTotals = {},
                      const std::string& appliedTotals = {});
    // The invoices of the record; empty when there is none or it does not
    // parse.
    static std::vector<Invoice> Read(const std::string& root, const std::string& stopId, const std::string& routeId);
    // The stamp of a marking that applied the amounts; empty when none.
    static std::string ReadAppliedTotals(const std::string& root, const std::string& stopId,
                                         const std::string& routeId);
    // The stamp of an arrival that gave the amounts back; empty when none.
    static std::string ReadReversedTotals(const std::string& root, const std::string& stopId,
                                          const std::string& routeId);
    // Once the amounts are given back.
    static bool Remove(const std::string& root, const std::string& stopId, const std::string& routeId);
};
