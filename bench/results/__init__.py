"""The parts of bench/run-benchmarks: each runs one kind of figure and gives its rows."""
