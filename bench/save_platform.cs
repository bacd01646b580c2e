// The platform's own binary formatter timed on a save file, for bench_save's side-by-side ratio.
// Compiled together with the save records of the interoperability peer (tests/data/save_interop.cs):
//   FILE SECONDS   prints "decode NS", "encode NS" (processor nanoseconds per run, all the runtime's
//                  threads counted, after a warm-up: the load of a shared machine hardly moves it),
//                  "decode_wall NS", "encode_wall NS" (the same runs by the wall clock) and "same 1"
//                  when writing the decoded save again gives the file's bytes exactly
using System;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Formatters.Binary;

public static class SaveBench {
  static object Decode(byte[] bytes) {
    using (var stream = new MemoryStream(bytes, false)) return new BinaryFormatter().Deserialize(stream);
  }
  static byte[] Encode(object save) {
    using (var stream = new MemoryStream()) {
      new BinaryFormatter().Serialize(stream, save);
      return stream.ToArray();
    }
  }

  // Processor and wall-clock nanoseconds per run of `run`, over about `seconds` of runs after as
  // long again of warm-up.
  static Tuple<double, double> Time(Action run, double seconds) {
    for (var warm = Stopwatch.StartNew(); warm.Elapsed.TotalSeconds < seconds;) run();
    var process = Process.GetCurrentProcess();
    process.Refresh();
    TimeSpan start = process.TotalProcessorTime;
    long runs = 0;
    var clock = Stopwatch.StartNew();
    while (clock.Elapsed.TotalSeconds < seconds) {
      for (int i = 0; i < 16; i++) run();
      runs += 16;
    }
    double wall = clock.Elapsed.TotalMilliseconds * 1e6 / runs;
    process.Refresh();
    return Tuple.Create((process.TotalProcessorTime - start).TotalMilliseconds * 1e6 / runs, wall);
  }

  static void Report(string name, Tuple<double, double> times) {
    Console.WriteLine(name + " " + times.Item1.ToString("F1", CultureInfo.InvariantCulture));
    Console.WriteLine(name + "_wall " + times.Item2.ToString("F1", CultureInfo.InvariantCulture));
  }

  public static int Main(string[] args) {
    Console.Out.NewLine = "\n";
    if (args.Length != 2) {
      Console.Error.WriteLine("usage: FILE SECONDS");
      return 2;
    }
    byte[] bytes = File.ReadAllBytes(args[0]);
    double seconds = double.Parse(args[1], CultureInfo.InvariantCulture);
    object save = Decode(bytes);
    Console.WriteLine("same " + (Encode(save).SequenceEqual(bytes) ? "1" : "0"));
    object sink = null;
    Report("decode", Time(() => sink = Decode(bytes), seconds));
    Report("encode", Time(() => sink = Encode(save), seconds));
    GC.KeepAlive(sink);
    return 0;
  }
}
