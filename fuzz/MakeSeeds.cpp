// Writes the seed inputs that the program makes itself into
// fuzz/corpus/<harness>/ (the shipped data files are copied by
// scripts/fuzz.sh): run it from the build folder with the corpus folder as
// its argument when a file layout changes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Cabinet.h"
#include "Responder.h"
#include "app/Demonstration.h"
#include "config/ConfigFiles.h"
#include "link/ConnParams.h"
#include "link/RecentGroups.h"
#include "modbus/Requests.h"
#include "modbus/RtuFrame.h"
#include "modbus/TcpFrame.h"
#include "users/PasswordFile.h"

namespace fs = std::filesystem;
using qel::modbus::Bytes;

namespace {

// root is set from the single argument in main, and every Put writes below it.
fs::path root;

// The harness folder is created on each call if missing. The bytes go out in binary mode, so they
// land unchanged.
void Put(const std::string& harness, const std::string& name, const std::string& bytes) {
  fs::create_directories(root / harness);
  std::ofstream(root / harness / name, std::ios::binary) << bytes;
}
void Put(const std::string& harness, const std::string& name, const Bytes& bytes) {
  Put(harness, name, std::string(bytes.begin(), bytes.end()));
}
std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

// A wrong argument count prints the usage and returns 2 before anything is written.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Utilisation : fuzz_make_seeds DOSSIER_CORPUS\n");
    return 2;
  }
  root = argv[1];
  // Intermediate files go to a fixed qel-seeds folder under the system temporary directory,
  // removed at the end of main.
  const fs::path tmp = fs::temp_directory_path() / "qel-seeds";
  fs::create_directories(tmp);

  // The demonstration configuration pair: where the .qid ends (626, two
  // bytes), the .qid, the .qel.
  qel::ConfigRecord rec{};
  qel::MakeDemonstrationConfiguration(rec);
  std::string error;
  qel::SaveConfigFiles((tmp / "Demo.qel").string(), rec, &error);
  Put("fuzz_config_pair", "demonstration",
      std::string{'\x02', '\x72'} + Read(tmp / "Demo.qid") + Read(tmp / "Demo.qel"));

  qel::UserMap users;
  // Two accounts go in, with levels 1 and 3, each holding the hash built from its own name and
  // password.
  users["Superviseur"] = qel::CUser{"Superviseur", 1, qel::PasswordHash("Superviseur", "WJ", 1)};
  users["Technicien"] = qel::CUser{"Technicien", 3, qel::PasswordHash("Technicien", "x", 3)};
  Put("fuzz_password", "deux-comptes", qel::EncodeAccounts(users));

  qel::ConnParams p;
  qel::SetDefaultConnParams(p);
  // The default connection parameters are stored as the raw bytes of the struct, sizeof p long.
  Put("fuzz_prevconn", "defaut", std::string(reinterpret_cast<const char*>(&p), sizeof p));
  qel::RecentGroups groups((tmp / "info_grp.dat").string());
  qel::RecentGroup g{};
  g.kind = 2;
  g.params = p;
  g.devices.entries[0].slave = 1;
  std::snprintf(g.devices.entries[0].name, sizeof g.devices.entries[0].name, "Armoire");
  // The group list is cleared before the add, so the saved file holds exactly this one group.
  groups.ClearGroups();
  groups.AddGroup(g);
  groups.SaveGroups();
  Put("fuzz_info_grp", "un-groupe", Read(tmp / "info_grp.dat"));

  // A cabinet's answers to the link's requests, framed both ways.
  std::map<int, std::unique_ptr<qelsim::Cabinet>> cabinets;
  qelsim::LogbookOptions logbook;
  logbook.days = 2;
  // Cabinet 1 is the only one, with a two-day logbook. Every request below is answered as slave 1.
  cabinets[1] = std::make_unique<qelsim::Cabinet>(1, logbook, 1700000000.0);
  qelsim::FaultOptions none;
  qelsim::FaultState faults(none);
  qelsim::Responder responder(cabinets, faults);
  const uint16_t values[2] = {1, 2};
  const qel::modbus::FileSubRequest file{0, 0, 120};
  // Each request is paired with an index, and that index becomes the first byte of its seeds.
  // Index 5 is absent, so no seed carries it.
  const std::vector<std::pair<int, Bytes>> requests = {
      {0, qel::modbus::ReadHoldingRequest(8000, 2)},
      {1, qel::modbus::ReadHoldingRequest(2000, 120)},
      {2, qel::modbus::ReadHoldingRequest(100, 26)},
      {3, qel::modbus::WriteMultipleRequest(2000, values, 2)},
      {4, qel::modbus::ReadFileRecordRequest(&file, 1)},
      {6, qel::modbus::ReadDeviceIdRequest(1, 0)}};
  for (const auto& [index, request] : requests) {
    Bytes answer;
    responder.Handle(1, request, 1700000000.0, answer);
    const std::string tag = std::to_string(index);
    Put(
        "fuzz_modbus_answer", "rtu-" + tag, std::string{static_cast<char>(index), 7} + [&] {
          Bytes f = qel::modbus::RtuEncode(1, answer);
          return std::string(f.begin(), f.end());
        }());
    Put(
        "fuzz_modbus_answer", "tcp-" + tag, std::string{static_cast<char>(index), 13} + [&] {
          Bytes f = qel::modbus::TcpEncode(1, 1, answer);
          return std::string(f.begin(), f.end());
        }());
    Put("fuzz_modbus_request", "requete-" + tag, request);
    const Bytes rtu = qel::modbus::RtuEncode(1, request);
    const Bytes tcp = qel::modbus::TcpEncode(5, 1, request);
    // Each server request seed leads with one byte telling the framing, 1 for RTU and 0 for TCP,
    // followed by the framed request.
    Put("fuzz_server_request", "rtu-" + tag,
        std::string(1, '\1') + std::string(rtu.begin(), rtu.end()));
    Put("fuzz_server_request", "tcp-" + tag,
        std::string(1, '\0') + std::string(tcp.begin(), tcp.end()));
  }

  // The simulated logbook (version 260) as big-endian registers.
  const std::vector<uint16_t>& words = cabinets[1]->Logbook();
  // The leading byte is 260 / 3 by integer division, 86. Each register then follows high byte
  // first.
  std::string log(1, static_cast<char>(260 / 3));
  for (uint16_t w : words) {
    log += static_cast<char>(w >> 8);
    log += static_cast<char>(w & 0xFF);
  }
  Put("fuzz_logbook", "deux-jours", log);

  // Live blocks as the cabinet serves them, then the demonstration record.
  std::string live;
  // The three blocks hold 26 + 42 + 21 = 89 registers, so 178 bytes come before the demonstration
  // record's kConfigRecordSize bytes.
  for (const auto& [start, count] : {std::pair{100, 26}, {1000, 42}, {1500, 21}}) {
    std::vector<uint16_t> regs;
    cabinets[1]->Read(static_cast<uint16_t>(start), static_cast<uint16_t>(count), 1700000000.0,
                      regs);
    for (uint16_t w : regs) { // host order, as LiveBlocks holds them
      // Here the low byte comes first, the reverse of the logbook seed above.
      live += static_cast<char>(w & 0xFF);
      live += static_cast<char>(w >> 8);
    }
  }
  live.append(reinterpret_cast<const char*>(rec.Bytes()), qel::kConfigRecordSize);
  Put("fuzz_live", "coffret-demonstration", live);
  fs::remove_all(tmp);
  return 0;
}
