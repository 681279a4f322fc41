! The gfortran side of bench/vs_gfortran.sh: the same rows as bench_compare, with the same FORMAT.
!   rows rows|free N FILE     prints seconds, lines/s and MB/s of the writing
program rows
  implicit none
  character(len=16) :: mode, arg
  character(len=512) :: path
  integer(8) :: n, i, t0, t1, rate, bytes
  integer :: j
  double precision :: v(8), seconds
  call get_command_argument(1, mode)
  call get_command_argument(2, arg)
  read (arg, *) n
  call get_command_argument(3, path)
  open (10, file=trim(path), status='replace', action='write')
  call system_clock(t0, rate)
  if (trim(mode) == 'rows') then
    do i = 1, n
      do j = 1, 8
        v(j) = val(i, int(j, 8))
      end do
      write (10, '(2X,I4,2X,1P,E10.3,1P,7E12.3)') int(mod(i, 10000_8)), v
    end do
  else
    do i = 1, n
      write (10, '(1X,3ES24.15E3)') (val(i, int(j, 8)) * 1d-13, j = 1, 3)
    end do
  end if
  close (10)
  call system_clock(t1)
  seconds = dble(t1 - t0) / dble(rate)
  inquire (file=trim(path), size=bytes)
  print '(F12.6,1X,F14.0,1X,F10.2)', seconds, dble(n) / seconds, dble(bytes) / seconds / 1d6
contains
  double precision function val(i, j)
    integer(8), intent(in) :: i, j
    integer(8) :: k
    integer :: e
    k = mod(i * 7919 + j * 104729, 333334_8) * 3 + 1
    e = int(mod(i * 3 + j, 41_8)) - 20
    val = dble(k) / 3d0 * 2d0**e
    if (mod(i + j, 3_8) == 0) val = -val
  end function val
end program rows
